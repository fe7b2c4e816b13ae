/*
 * Asks whether each corner pillar is up or down, completing the pelm::PillarState whose colours an
 * earlier page has written. One table row per corner yields a label, a pair of options and two
 * markers on one spot, and each option shows the marker that fits it. Next stores the four
 * positions and moves on to frmWizard4.
 */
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

using P = frmWizard3;

// Unlike the label, the frame and the markers, which are placed in the window, an option is placed
// inside its frame. "Up" in NW, at 120, therefore lies at 1440 + 120 = 1560 in the client area.
struct Option {
    Ctl row; // relative to its frame, in the frame's font
    QRadioButton* P::*control;
    void (P::*handler)();
};

// A flat grey square and a raised one on the same spot.
struct Markers {
    const char* flat;
    const char* raised;
    int left, top;
    plat::Shape* P::*shape;
    QPushButton* P::*button;
};

// One corner: its label, its "Position" frame with "Up" and "Down", and its markers. In NW, NE,
// SW, SE order, which is also the Tab order.
struct Corner {
    Ctl label;
    Ctl frame;
    Option up, down;
    Markers markers;
};

// Each row must point to the fields and handlers of its own corner. A mix-up would still compile,
// because the members have the same types in every row.
const Corner Corners[] = {
    {{"Label2", "NW Pillar", 960, 960, 1335, 255, SansSerif975},
     {"Frame1", "Position", 1440, 1320, 1335, 855, SansSerif825},
     {{"optNWU", "Up", 120, 240, 855, 255}, &P::optNWU, &P::optNWU_Click},
     {{"optNWD", "Down", 120, 480, 855, 255}, &P::optNWD, &P::optNWD_Click},
     {"shpNWD", "cmdNWU", 720, 1560, &P::shpNWD, &P::cmdNWU}},
    {{"Label4", "NE Pillar", 4680, 960, 1335, 255, SansSerif975},
     {"Frame3", "Position", 5160, 1320, 1335, 855, SansSerif825},
     {{"optNEU", "Up", 120, 240, 855, 255}, &P::optNEU, &P::optNEU_Click},
     {{"optNED", "Down", 120, 480, 855, 255}, &P::optNED, &P::optNED_Click},
     {"shpNED", "cmdNEU", 4440, 1560, &P::shpNED, &P::cmdNEU}},
    {{"Label5", "SW Pillar", 960, 2520, 1335, 255, SansSerif975},
     {"Frame4", "Position", 1440, 2880, 1335, 855, SansSerif825},
     {{"optSWU", "Up", 120, 240, 855, 255}, &P::optSWU, &P::optSWU_Click},
     {{"optSWD", "Down", 120, 480, 855, 255}, &P::optSWD, &P::optSWD_Click},
     {"shpSWD", "cmdSWU", 720, 3120, &P::shpSWD, &P::cmdSWU}},
    {{"Label6", "SE Pillar", 4680, 2520, 1335, 255, SansSerif975},
     {"Frame5", "Position", 5160, 2880, 1335, 855, SansSerif825},
     {{"optSEU", "Up", 120, 240, 855, 255}, &P::optSEU, &P::optSEU_Click},
     {{"optSED", "Down", 120, 480, 855, 255}, &P::optSED, &P::optSED_Click},
     {"shpSED", "cmdSEU", 4440, 3120, &P::shpSED, &P::cmdSEU}},
};

// Shared by both markers, so the raised one covers the flat one exactly.
constexpr int MarkerSize = 495;

} // namespace

frmWizard3::frmWizard3()
    : WizardPage("In what position (up/down) are the 4 corner pillars?", 6735, 375, plat::Tahoma825,
                 Row::Next) {
    for (const Corner& c : Corners) {
        plat::MakeLabel(client(), c.label, plat::Align::Center);
        // A separate frame per corner keeps its two options exclusive to each other and
        // independent of the other corners.
        QGroupBox* frame = plat::MakeFrame(client(), c.frame);
        for (const Option* o : {&c.up, &c.down}) {
            this->*o->control = plat::MakeOption(frame, o->row);
        }
        // Done before the handlers are connected, since the markers they use are created only
        // further down in this same pass of the loop.
        plat::SetOption(this->*c.down.control, true);
        for (const Option* o : {&c.up, &c.down}) {
            onChosen(this->*o->control, o->handler);
        }

        const Markers& m = c.markers;
        // The flat square stays visible and the raised one is hidden below, which matches the
        // "Down" option chosen above.
        this->*m.shape = new plat::Shape(client(), m.flat, m.left, m.top, MarkerSize, MarkerSize,
                                         plat::System(plat::SysColor::ButtonFace));
        // A caption-less button that cannot be pressed: a raised square.
        QPushButton* raised =
            plat::MakeButton(client(), {m.raised, "", m.left, m.top, MarkerSize, MarkerSize});
        this->*m.button = raised;
        raised->setEnabled(false);
        raised->hide();
    }
    AddBottomRow();
    onClick(cmdNext, &frmWizard3::cmdNext_Click);
}

void frmWizard3::cmdNext_Click() {
    // Only the "Down" options are read.
    auto& p = pelm::PillarState;
    // True means up: a corner left on "Down" gives false. The colours already in PillarState are
    // not touched, so together with them the state is complete before frmWizard4 opens.
    p.NWP = !optNWD->isChecked();
    p.NEP = !optNED->isChecked();
    p.SWP = !optSWD->isChecked();
    p.SEP = !optSED->isChecked();
    plat::Show<frmWizard4>();
    Unload();
}

// In these handlers the button is only a picture: flat stands for down and raised for up. Each
// handler sets both markers, so the result does not depend on what was shown before.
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
// The markers play no part in the answer; cmdNext_Click reads the options alone.
void frmWizard3::optSEU_Click() {
    cmdSEU->show();
    shpSED->hide();
}
