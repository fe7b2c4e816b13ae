#pragma once

#include "platform/form.h"

class frmLevers : public plat::Form {
    Q_OBJECT
public:
    frmLevers();
};
