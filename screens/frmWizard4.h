// Wizard page 4: solves as it opens and shows the lever sequence beside a plan of the room.
#pragma once

#include "screens/WizardPage.h"

class QGroupBox;

class frmWizard4 : public WizardPage {
    Q_OBJECT
public:
    frmWizard4();

    void Form_Load() override;
    void cmdNext_Click();

    QGroupBox* FraSolution = nullptr;
    QLabel* lblSolution = nullptr;
};
