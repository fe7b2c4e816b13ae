// The Classic window: every pillar on one screen and the lever sequence below them.
#pragma once

#include "platform/form.h"

// The fields below are only pointers, so these declarations are enough here; the .cpp file
// includes the full Qt headers.
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace plat {
class Shape;
}

// The tables in the .cpp file stand outside the class and reach the controls and handlers through
// pointers to members, so both must stay public. The constructor fills every field once.
class frmPelm : public plat::Form {
    Q_OBJECT
public:
    frmPelm();

    void Form_Load() override;
    void cmdSolution_Click();
    void cmdExit_Click();
    void chkUnknown_Click();
    void mnuFileExit_Click();
    void mnuEditLever_Click();
    void mnuHelpAbout_Click();
    void optNWBrown_Click();
    void optNWGreen_Click();
    void optNEBrown_Click();
    void optNEGreen_Click();
    void optSWBrown_Click();
    void optSWGreen_Click();
    void optSEBrown_Click();
    void optSEGreen_Click();
    void optCTRBrown_Click();
    void optCTRGreen_Click();

    QAction* mnuFileExit = nullptr;
    QAction* mnuEditLever = nullptr;
    QAction* mnuHelpAbout = nullptr;

    QGroupBox* fraPillar = nullptr;
    QGroupBox* FraSolution = nullptr;
    // Hidden until the first click on cmdSolution, which sets its text before showing it.
    QLabel* lblSolution = nullptr;
    QPushButton* cmdSolution = nullptr;
    QPushButton* cmdExit = nullptr;
    QCheckBox* chkUnknown = nullptr;

    // A final P stands on a "Position" frame and a final C on a "Color" frame. The centre has only
    // the latter.
    QGroupBox* fraNWP = nullptr;
    QGroupBox* fraNEP = nullptr;
    QGroupBox* fraSWP = nullptr;
    QGroupBox* fraSEP = nullptr;
    QGroupBox* fraNWC = nullptr;
    QGroupBox* fraNEC = nullptr;
    QGroupBox* fraCTRC = nullptr;
    QGroupBox* fraSWC = nullptr;
    QGroupBox* fraSEC = nullptr;

    // The "Down" and "Brown" options are the ones chosen at first and the only ones
    // cmdSolution_Click reads. Swapping the captions or the fields of a pair would therefore
    // invert that pillar in the model.
    QRadioButton* optNWDown = nullptr;
    QRadioButton* optNWUp = nullptr;
    QRadioButton* optNEDown = nullptr;
    QRadioButton* optNEUp = nullptr;
    QRadioButton* optSWDown = nullptr;
    QRadioButton* optSWUp = nullptr;
    QRadioButton* optSEDown = nullptr;
    QRadioButton* optSEUp = nullptr;
    QRadioButton* optNWBrown = nullptr;
    QRadioButton* optNWGreen = nullptr;
    QRadioButton* optNEBrown = nullptr;
    QRadioButton* optNEGreen = nullptr;
    QRadioButton* optCTRBrown = nullptr;
    QRadioButton* optCTRGreen = nullptr;
    QRadioButton* optSWBrown = nullptr;
    QRadioButton* optSWGreen = nullptr;
    QRadioButton* optSEBrown = nullptr;
    QRadioButton* optSEGreen = nullptr;

    // Two squares per pillar on the same spot; the handlers keep exactly one of them shown.
    plat::Shape* shpNW = nullptr;
    plat::Shape* shpNWG = nullptr;
    plat::Shape* shpNE = nullptr;
    plat::Shape* shpNEG = nullptr;
    plat::Shape* shpCTR = nullptr;
    plat::Shape* shpCTRG = nullptr;
    plat::Shape* shpSW = nullptr;
    plat::Shape* shpSWG = nullptr;
    plat::Shape* shpSE = nullptr;
    plat::Shape* shpSEG = nullptr;
};
