// The advice window for a user who cannot see the colour of every pillar.
#pragma once

#include "platform/form.h"

class QPushButton;

class frmUnknown : public plat::Form {
    Q_OBJECT
public:
    frmUnknown();

    void cmdExit_Click();

    QPushButton* cmdExit = nullptr;
};
