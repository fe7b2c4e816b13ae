#pragma once

#include "platform/form.h"

class frmWizard1 : public plat::Form {
    Q_OBJECT
public:
    frmWizard1();
};
