#pragma once

#include "platform/form.h"

class frmPelm : public plat::Form {
    Q_OBJECT
public:
    frmPelm();
};
