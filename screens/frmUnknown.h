#pragma once

#include "platform/form.h"

class frmUnknown : public plat::Form {
    Q_OBJECT
public:
    frmUnknown();
};
