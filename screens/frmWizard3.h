// Wizard page 3: whether each corner pillar stands up or down.
#pragma once

#include "screens/WizardPage.h"

class frmWizard3 : public WizardPage {
    Q_OBJECT
public:
    frmWizard3();

    void cmdNext_Click();
    void optNWU_Click();
    void optNWD_Click();
    void optNEU_Click();
    void optNED_Click();
    void optSWU_Click();
    void optSWD_Click();
    void optSEU_Click();
    void optSED_Click();

    QRadioButton* optNWU = nullptr;
    QRadioButton* optNWD = nullptr;
    QRadioButton* optNEU = nullptr;
    QRadioButton* optNED = nullptr;
    QRadioButton* optSWU = nullptr;
    QRadioButton* optSWD = nullptr;
    QRadioButton* optSEU = nullptr;
    QRadioButton* optSED = nullptr;

    // A corner that is down shows a flat grey square, one that is up a raised one.
    plat::Shape* shpNWD = nullptr;
    plat::Shape* shpNED = nullptr;
    plat::Shape* shpSWD = nullptr;
    plat::Shape* shpSED = nullptr;
    QPushButton* cmdNWU = nullptr;
    QPushButton* cmdNEU = nullptr;
    QPushButton* cmdSWU = nullptr;
    QPushButton* cmdSEU = nullptr;
};
