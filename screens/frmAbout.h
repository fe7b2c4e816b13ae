#pragma once

#include "platform/form.h"

class frmAbout : public plat::Form {
    Q_OBJECT
public:
    frmAbout();
};
