#include "screens/frmWizard3.h"

#include "model/pelm.h"
#include "screens/frmWizard4.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using plat::Ctl;
using plat::SansSerif825;
using plat::SansSerif975;

// One corner: its label, its "Position" frame with "Up" and "Down", and its two markers on one
// spot. In NW, NE, SW, SE order, which is also the Tab order.
struct Corner {
    Ctl label;
    Ctl frame;
    Ctl up, down; // relative to the frame
    const char* flat;
    const char* raised;
    int left, top;
    QRadioButton* frmWizard3::*optUp;
    QRadioButton* frmWizard3::*optDown;
    void (frmWizard3::*upClick)();
    void (frmWizard3::*downClick)();
    plat::Shape* frmWizard3::*shape;
    QPushButton* frmWizard3::*button;
};

const Corner Corners[] = {
    {{"Label2", "NW Pillar", 960, 960, 1335, 255, SansSerif975},
     {"Frame1", "Position", 1440, 1320, 1335, 855, SansSerif825},
     {"optNWU", "Up", 120, 240, 855, 255, SansSerif825},
     {"optNWD", "Down", 120, 480, 855, 255, SansSerif825},
     "shpNWD",
     "cmdNWU",
     720,
     1560,
     &frmWizard3::optNWU,
     &frmWizard3::optNWD,
     &frmWizard3::optNWU_Click,
     &frmWizard3::optNWD_Click,
     &frmWizard3::shpNWD,
     &frmWizard3::cmdNWU},
    {{"Label4", "NE Pillar", 4680, 960, 1335, 255, SansSerif975},
     {"Frame3", "Position", 5160, 1320, 1335, 855, SansSerif825},
     {"optNEU", "Up", 120, 240, 855, 255, SansSerif825},
     {"optNED", "Down", 120, 480, 855, 255, SansSerif825},
     "shpNED",
     "cmdNEU",
     4440,
     1560,
     &frmWizard3::optNEU,
     &frmWizard3::optNED,
     &frmWizard3::optNEU_Click,
     &frmWizard3::optNED_Click,
     &frmWizard3::shpNED,
     &frmWizard3::cmdNEU},
    {{"Label5", "SW Pillar", 960, 2520, 1335, 255, SansSerif975},
     {"Frame4", "Position", 1440, 2880, 1335, 855, SansSerif825},
     {"optSWU", "Up", 120, 240, 855, 255, SansSerif825},
     {"optSWD", "Down", 120, 480, 855, 255, SansSerif825},
     "shpSWD",
     "cmdSWU",
     720,
     3120,
     &frmWizard3::optSWU,
     &frmWizard3::optSWD,
     &frmWizard3::optSWU_Click,
     &frmWizard3::optSWD_Click,
     &frmWizard3::shpSWD,
     &frmWizard3::cmdSWU},
    {{"Label6", "SE Pillar", 4680, 2520, 1335, 255, SansSerif975},
     {"Frame5", "Position", 5160, 2880, 1335, 855, SansSerif825},
     {"optSEU", "Up", 120, 240, 855, 255, SansSerif825},
     {"optSED", "Down", 120, 480, 855, 255, SansSerif825},
     "shpSED",
     "cmdSEU",
     4440,
     3120,
     &frmWizard3::optSEU,
     &frmWizard3::optSED,
     &frmWizard3::optSEU_Click,
     &frmWizard3::optSED_Click,
     &frmWizard3::shpSED,
     &frmWizard3::cmdSEU},
};

constexpr int MarkerSize = 495;

} // namespace

frmWizard3::frmWizard3()
    : WizardPage("In what position (up/down) are the 4 corner pillars?", 6735, 375, plat::Tahoma825,
                 Row::Next) {
    for (const Corner& c : Corners) {
        plat::MakeLabel(client(), c.label, plat::Align::Center);
        QGroupBox* frame = plat::MakeFrame(client(), c.frame);
        this->*c.optUp = plat::MakeOption(frame, c.up);
        this->*c.optDown = plat::MakeOption(frame, c.down);
        plat::SetOption(this->*c.optDown, true);
        onChosen(this->*c.optUp, c.upClick);
        onChosen(this->*c.optDown, c.downClick);

        this->*c.shape = new plat::Shape(client(), c.flat, c.left, c.top, MarkerSize, MarkerSize,
                                         plat::System(plat::SysColor::ButtonFace));
        // A caption-less button that cannot be pressed: a raised square.
        QPushButton* raised =
            this->*c.button =
                plat::MakeButton(client(), {c.raised, "", c.left, c.top, MarkerSize, MarkerSize});
        raised->setEnabled(false);
        raised->hide();
    }
    TabToBottomRowAfter(optSED);
    onClick(cmdNext, &frmWizard3::cmdNext_Click);
}

void frmWizard3::cmdNext_Click() {
    // Only the "Down" options are read.
    auto& p = pelm::PillarState;
    p.NWP = !optNWD->isChecked();
    p.NEP = !optNED->isChecked();
    p.SWP = !optSWD->isChecked();
    p.SEP = !optSED->isChecked();
    plat::Show<frmWizard4>();
    Unload();
}

void frmWizard3::optNWD_Click() {
    cmdNWU->hide();
    shpNWD->show();
}
void frmWizard3::optNWU_Click() {
    cmdNWU->show();
    shpNWD->hide();
}
void frmWizard3::optNED_Click() {
    cmdNEU->hide();
    shpNED->show();
}
void frmWizard3::optNEU_Click() {
    cmdNEU->show();
    shpNED->hide();
}
void frmWizard3::optSWD_Click() {
    cmdSWU->hide();
    shpSWD->show();
}
void frmWizard3::optSWU_Click() {
    cmdSWU->show();
    shpSWD->hide();
}
void frmWizard3::optSED_Click() {
    cmdSEU->hide();
    shpSED->show();
}
void frmWizard3::optSEU_Click() {
    cmdSEU->show();
    shpSED->hide();
}
