#pragma once

#include "platform/form.h"

class frmWizard3 : public plat::Form {
    Q_OBJECT
public:
    frmWizard3();
};
