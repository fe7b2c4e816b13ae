/*
 * Builds the start window from a table of labels and a table of buttons, and routes each button's
 * click to its handler. Loading the form calls LoadLevers, before the user can choose a route.
 * Three buttons open another window and then unload this one, the lever editor opens while this
 * window stays, and Exit just unloads. The "Pelm Combo" route asks no questions: it fills the
 * shared pelm::PillarState itself and goes straight to frmWizard4.
 */
#include "screens/frmIntro.h"

#include "levers/frmLevers.h"
#include "model/pelm.h"
#include "platform/controls.h"
#include "screens/frmPelm.h"
#include "screens/frmWizard1.h"
#include "screens/frmWizard4.h"

#include <QLabel>
#include <QPushButton>

namespace {

using plat::Ctl;

// One table row per button. The pointers to members let the constructor fill the right field and
// connect the right handler without naming either, so a new button needs a row, a field and a
// handler.
struct Button {
    Ctl row;
    QPushButton* frmIntro::*control;
    void (frmIntro::*handler)();
};

struct Text {
    Ctl row;
    QLabel* frmIntro::*control;
};

// In screen order, which is also the Tab order.
const Button Buttons[] = {
    {{"cmdDefault", "Pelm Combo", 240, 600, 1455, 495, plat::SansSerif975Bold},
     &frmIntro::cmdDefault,
     &frmIntro::cmdDefault_Click},
    {{"cmdWizard", "Pelm Wizard", 240, 1320, 1455, 495, plat::SansSerif975Bold},
     &frmIntro::cmdWizard,
     &frmIntro::cmdWizard_Click},
    {{"cmdClassic", "Pelm Classic", 240, 2040, 1455, 495, plat::SansSerif975Bold},
     &frmIntro::cmdClassic,
     &frmIntro::cmdClassic_Click},
    {{"cmdConfig", "Configure Levers", 240, 2760, 1455, 495},
     &frmIntro::cmdConfig,
     &frmIntro::cmdConfig_Click},
    {{"cmdExit", "Exit", 240, 3480, 1455, 495, plat::SansSerif975Bold},
     &frmIntro::cmdExit,
     &frmIntro::cmdExit_Click},
};

const Text Labels[] = {
    {{"Label1", "Please choose one of the following:", 240, 120, 4215, 255, plat::SansSerif975},
     &frmIntro::Label1},
    {{"Label6", "Displays a lever combination that will open Pelm if the levers are reset.", 1920,
      600, 2535, 495},
     &frmIntro::Label6},
    {{"Label2", "Walks you through the Pelm lever utiliy in the standard \"Wizard\" style.", 1920,
      1320, 2535, 495},
     &frmIntro::Label2},
    {{"Label3", "One screen with all the options visible at once, for advanced users.", 1920, 2040,
      2655, 495},
     &frmIntro::Label3},
    {{"Label4",
      "Change the definitions for each lever. Use when setting up for the first time, or when "
      "the combo has changed.",
      1920, 2760, 2655, 615},
     &frmIntro::Label4},
    {{"Label5", "Exit from this program.", 1920, 3600, 2535, 255}, &frmIntro::Label5},
};

} // namespace

frmIntro::frmIntro()
    : plat::Form("Pelm Lever Utility", {3330, 2025, 4680, 4050}, {.taskbar = false}) {
    for (const Text& t : Labels) {
        this->*t.control = plat::MakeLabel(client(), t.row);
    }
    for (const Button& b : Buttons) {
        // The field must be filled before the next line, because onClick is given the pointer it
        // holds.
        this->*b.control = plat::MakeButton(client(), b.row);
        onClick(this->*b.control, b.handler);
    }
    cmdDefault->setFocus();
}

void frmIntro::Form_Load() {
    pelm::LoadLevers();
}

void frmIntro::cmdDefault_Click() {
    // The reset room: every corner pillar down, every pillar brown.
    auto& p = pelm::PillarState;
    // False means down for a position and brown for a colour, the same coding the other screens
    // use when they negate their "Down" and "Brown" options.
    p.NWP = p.NEP = p.SWP = p.SEP = false;
    p.NWC = p.NEC = p.SWC = p.SEC = p.CTRC = false;
    plat::Show<frmWizard4>();
    Unload();
}

void frmIntro::cmdWizard_Click() {
    plat::Show<frmWizard1>();
    Unload();
}

void frmIntro::cmdClassic_Click() {
    plat::Show<frmPelm>();
    Unload();
}

void frmIntro::cmdConfig_Click() {
    // No Unload here: the launcher stays open, so the user can go on to another choice.
    plat::Show<frmLevers>();
}

void frmIntro::cmdExit_Click() {
    Unload();
}
