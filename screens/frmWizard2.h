#pragma once

#include "platform/form.h"

class frmWizard2 : public plat::Form {
    Q_OBJECT
public:
    frmWizard2();
};
