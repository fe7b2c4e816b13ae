// Wizard page 1: the colour of every pillar, a corner possibly "Unknown".
#pragma once

#include "screens/ColourPage.h"

class frmWizard1 : public ColourPage {
    Q_OBJECT
public:
    frmWizard1();

    void cmdNext_Click();
    void optNW_Click();
    void optNE_Click();
    void optSW_Click();
    void optSE_Click();

    // The "Unknown" choices, chosen at first.
    QRadioButton* optNW = nullptr;
    QRadioButton* optNE = nullptr;
    QRadioButton* optSW = nullptr;
    QRadioButton* optSE = nullptr;
};
