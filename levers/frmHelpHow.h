#pragma once

#include "platform/form.h"

class frmHelpHow : public plat::Form {
    Q_OBJECT
public:
    frmHelpHow();
};
