// Wizard page 2: the colours once more, after lever C, filled in by page 1.
#pragma once

#include "screens/ColourPage.h"

class frmWizard2 : public ColourPage {
    Q_OBJECT
public:
    frmWizard2();

    void cmdNext_Click();
};
