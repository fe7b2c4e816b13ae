#pragma once

#include "platform/form.h"

class frmWizard4 : public plat::Form {
    Q_OBJECT
public:
    frmWizard4();
};
