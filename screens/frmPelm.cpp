/*
 * Builds the single-window version of the lever solver from constant tables and answers its
 * controls. The constructor walks the tables, creates each control and stores it through a pointer
 * to member, so most layout changes are table edits. Choosing a colour only swaps two squares on
 * the screen. The pillar choices stay in the option buttons until cmdSolution_Click copies them
 * into the shared pelm::PillarState, asks FindCombo for the sequence and shows it.
 */
#include "screens/frmPelm.h"

#include "levers/frmLevers.h"
#include "model/pelm.h"
#include "platform/controls.h"
#include "platform/pictures/pictures.h"
#include "screens/frmAbout.h"
#include "screens/frmUnknown.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

using plat::Ctl;
using plat::SansSerif12Bold;
using plat::SansSerif975;

// One option button: its layout row, the frmPelm member that receives the button, and the handler
// for choosing it. The row's position is relative to the group's frame.
struct Choice {
    Ctl row;
    QRadioButton* frmPelm::*control;
    void (frmPelm::*handler)(); // null: choosing it changes nothing on the screen
};

// A frame of two options; the first is chosen when the window opens.
struct Group {
    // Position relative to fraPillar, the frame that holds all the groups.
    Ctl row;
    QGroupBox* frmPelm::*control;
    Choice first, second;
};

// A pillar's coloured square, in twips relative to fraPillar. At 15 twips to the pixel, a size of
// 375 is 25 pixels. The NW square spans 1200 to 1575, which fits between its position frame,
// ending at 120 + 975 = 1095, and its colour frame, starting at 1680.
struct Square {
    const char* name;
    int left, top, size;
    // Decides two things: the fill colour, and whether the square starts hidden.
    bool green;
    plat::Shape* frmPelm::*control;
};

// A menu together with its one item. The object names are set apart from the visible captions, so
// a caption can change without touching the name.
struct MenuItem {
    const char* menu;
    const char* menuName;
    const char* caption;
    const char* name;
    QAction* frmPelm::*control;
    void (frmPelm::*handler)();
};

// A line from (x1, y1) to (x2, y2), relative to the window's client area.
struct Segment {
    const char* name;
    int x1, y1, x2, y2;
};

// One item per menu; no item has a shortcut key.
const MenuItem Menus[] = {
    {"File", "mnuFile", "E&xit", "mnuFileExit", &frmPelm::mnuFileExit, &frmPelm::mnuFileExit_Click},
    {"Edit", "mnuEdit", "Change &Lever Definitions", "mnuEditLever", &frmPelm::mnuEditLever,
     &frmPelm::mnuEditLever_Click},
    {"Help", "mnuHelp", "About", "mnuHelpAbout", &frmPelm::mnuHelpAbout,
     &frmPelm::mnuHelpAbout_Click},
};

// The pillars' frames, inside fraPillar; north at the top, west on the left.
const Group Groups[] = {
    {{"fraNWP", "Position", 120, 600, 975, 855},
     &frmPelm::fraNWP,
     {{"optNWDown", "Down", 120, 240, 735, 255}, &frmPelm::optNWDown, nullptr},
     {{"optNWUp", "Up", 120, 480, 615, 255}, &frmPelm::optNWUp, nullptr}},
    {{"fraNWC", "Color", 1680, 600, 1095, 855},
     &frmPelm::fraNWC,
     {{"optNWBrown", "Brown", 120, 240, 855, 255},
      &frmPelm::optNWBrown,
      &frmPelm::optNWBrown_Click},
     {{"optNWGreen", "Green", 120, 480, 735, 255},
      &frmPelm::optNWGreen,
      &frmPelm::optNWGreen_Click}},
    {{"fraNEP", "Position", 3480, 600, 975, 855},
     &frmPelm::fraNEP,
     {{"optNEDown", "Down", 120, 240, 735, 255}, &frmPelm::optNEDown, nullptr},
     {{"optNEUp", "Up", 120, 480, 735, 255}, &frmPelm::optNEUp, nullptr}},
    {{"fraNEC", "Color", 5040, 600, 1095, 855},
     &frmPelm::fraNEC,
     {{"optNEBrown", "Brown", 120, 240, 855, 255},
      &frmPelm::optNEBrown,
      &frmPelm::optNEBrown_Click},
     {{"optNEGreen", "Green", 120, 480, 855, 255},
      &frmPelm::optNEGreen,
      &frmPelm::optNEGreen_Click}},
    {{"fraCTRC", "Color", 3480, 1800, 1095, 855},
     &frmPelm::fraCTRC,
     {{"optCTRBrown", "Brown", 120, 240, 855, 255},
      &frmPelm::optCTRBrown,
      &frmPelm::optCTRBrown_Click},
     {{"optCTRGreen", "Green", 120, 480, 855, 255},
      &frmPelm::optCTRGreen,
      &frmPelm::optCTRGreen_Click}},
    {{"fraSWP", "Position", 120, 3000, 975, 855},
     &frmPelm::fraSWP,
     {{"optSWDown", "Down", 120, 240, 735, 255}, &frmPelm::optSWDown, nullptr},
     {{"optSWUp", "Up", 120, 480, 735, 255}, &frmPelm::optSWUp, nullptr}},
    {{"fraSWC", "Color", 1680, 3000, 1095, 855},
     &frmPelm::fraSWC,
     {{"optSWBrown", "Brown", 120, 240, 855, 255},
      &frmPelm::optSWBrown,
      &frmPelm::optSWBrown_Click},
     {{"optSWGreen", "Green", 120, 480, 855, 255},
      &frmPelm::optSWGreen,
      &frmPelm::optSWGreen_Click}},
    {{"fraSEP", "Position", 3480, 3000, 975, 855},
     &frmPelm::fraSEP,
     {{"optSEDown", "Down", 120, 240, 735, 255}, &frmPelm::optSEDown, nullptr},
     {{"optSEUp", "Up", 120, 480, 735, 255}, &frmPelm::optSEUp, nullptr}},
    {{"fraSEC", "Color", 5040, 3000, 1095, 855},
     &frmPelm::fraSEC,
     {{"optSEBrown", "Brown", 120, 240, 855, 255},
      &frmPelm::optSEBrown,
      &frmPelm::optSEBrown_Click},
     {{"optSEGreen", "Green", 120, 480, 855, 255},
      &frmPelm::optSEGreen,
      &frmPelm::optSEGreen_Click}},
};

// Each pillar's brown and green square share one spot; the green one starts hidden.
const Square Squares[] = {
    {"shpNW", 1200, 840, 375, false, &frmPelm::shpNW},
    {"shpNWG", 1200, 840, 375, true, &frmPelm::shpNWG},
    {"shpNE", 4560, 840, 375, false, &frmPelm::shpNE},
    {"shpNEG", 4560, 840, 375, true, &frmPelm::shpNEG},
    {"shpCTR", 2880, 2040, 495, false, &frmPelm::shpCTR},
    {"shpCTRG", 2880, 2040, 495, true, &frmPelm::shpCTRG},
    {"shpSW", 1200, 3240, 375, false, &frmPelm::shpSW},
    {"shpSWG", 1200, 3240, 375, true, &frmPelm::shpSWG},
    {"shpSE", 4560, 3240, 375, false, &frmPelm::shpSE},
    {"shpSEG", 4560, 3240, 375, true, &frmPelm::shpSEG},
};

// Names of the pillars, relative to fraPillar and centred in their boxes when built.
const Ctl PillarLabels[] = {
    {"Label16", "NW Pillar", 840, 360, 1095, 255, SansSerif975},
    {"Label13", "NE Pillar", 4200, 360, 1095, 255, SansSerif975},
    {"Label15", "Center Pillar", 1560, 2160, 1215, 255, SansSerif975},
    {"Label17", "SW Pillar", 840, 2760, 1215, 255, SansSerif975},
    {"Label14", "SE Pillar", 4200, 2760, 1095, 255, SansSerif975},
};

// The plan of the room, left of the pillars: walls, levers, the book and the north arrow.
const Segment PlanLines[] = {
    {"Line1", 240, 240, 240, 2760},    {"Line2", 240, 240, 2520, 240},
    {"Line3", 240, 2760, 1800, 2760},  {"Line4", 2640, 1200, 2640, 2040},
    {"Line6", 2640, 1200, 2520, 1440}, {"Line7", 2760, 1440, 2640, 1200},
    {"Line5", 2400, 1800, 2880, 1800},
};

// Lever numbers and captions of the plan. "Book" names no font, so it takes the row type's
// default; it starts at 1080, just right of the dark square that ends at 720 + 255 = 975.
const Ctl PlanLabels[] = {
    {"Label3", "1", 360, 2160, 255, 255, SansSerif12Bold},
    {"Label4", "2", 360, 1680, 255, 255, SansSerif12Bold},
    {"Label5", "3", 360, 1200, 255, 255, SansSerif12Bold},
    {"Label6", "4", 360, 720, 255, 255, SansSerif12Bold},
    {"Label7", "5", 600, 360, 255, 255, SansSerif12Bold},
    {"Label8", "6", 1080, 360, 255, 255, SansSerif12Bold},
    {"Label9", "7", 1560, 360, 255, 255, SansSerif12Bold},
    {"Label10", "8", 2040, 360, 255, 255, SansSerif12Bold},
    {"Label2", "C", 960, 2400, 255, 255, SansSerif12Bold},
    {"Label1", "Book", 1080, 720, 495, 255},
    {"Label12", "N", 2520, 840, 255, 255, SansSerif12Bold},
};

} // namespace

// Builds the whole window before any button is connected. Order matters in two places: a frame
// must exist before the controls inside it, and each group's first option is chosen before its
// handlers are attached.
frmPelm::frmPelm()
    : plat::Form("Pelm Lever Utility \"Classic\"", {1965, 2325, 9840, 5265},
                 {.resizable = true,
                  .minimizeBox = true,
                  .maximizeBox = true,
                  .icon = plat::pictures::wrenchIcon()}) {
    for (const MenuItem& m : Menus) {
        auto* menu = menuBar()->addMenu(QString::fromLatin1(m.menu));
        menu->setObjectName(QString::fromLatin1(m.menuName));
        // The menu owns the action; the member is only a way to reach it later.
        QAction* item = this->*m.control = menu->addAction(QString::fromLatin1(m.caption));
        item->setObjectName(QString::fromLatin1(m.name));
        onTriggered(item, m.handler);
    }

    for (const Segment& s : PlanLines) {
        // No pointer is kept, because nothing in this class changes the plan after it is drawn.
        new plat::Line(client(), s.name, s.x1, s.y1, s.x2, s.y2);
    }
    for (const Ctl& row : PlanLabels) {
        plat::MakeLabel(client(), row);
    }
    new plat::PictureBox(client(), "Picture1", 720, 720, 255, 255,
                         plat::System(plat::SysColor::MenuText));

    // Children are placed relative to this frame, so the NW square at 1200 stands at 3480 + 1200 =
    // 4680 in the client area. The rightmost group ends at 5040 + 1095 = 6135 and the lowest at
    // 3000 + 855 = 3855, each leaving 120 twips of margin.
    fraPillar = plat::MakeFrame(client(), {"fraPillar", "The Pillars of 'A Sunken Hall'", 3480, 0,
                                           6255, 3975, SansSerif975});
    for (const Ctl& row : PillarLabels) {
        plat::MakeLabel(fraPillar, row, plat::Align::Center);
    }
    // The position and colour frames and their options take the window's font, not fraPillar's.
    QFont windowFont = font();
    // Qt fills every font property not marked as resolved from the parent widget. Marking them all
    // makes this copy win over fraPillar's font; without it setFont could let the parent's font
    // through.
    windowFont.setResolveMask(QFont::AllPropertiesResolved);
    // Each group has its own frame as parent, and Qt makes radio buttons exclusive among siblings.
    // Choosing a colour therefore never clears the position of the same pillar.
    for (const Group& g : Groups) {
        QGroupBox* frame = this->*g.control = plat::MakeFrame(fraPillar, g.row);
        frame->setFont(windowFont);
        for (const Choice* c : {&g.first, &g.second}) {
            this->*c->control = plat::MakeOption(frame, c->row);
        }
        // Chosen before the handlers are attached: the colour handlers use the squares, which are
        // not created until the next loop.
        plat::SetOption(this->*g.first.control, true);
        for (const Choice* c : {&g.first, &g.second}) {
            // The position options have no handler; their state is simply read when the solution
            // is asked for.
            if (c->handler) {
                onChosen(this->*c->control, c->handler);
            }
        }
    }
    // The brown squares start visible to match the first option, "Brown", chosen in every colour
    // group above. Changing which option starts chosen means changing this too.
    for (const Square& s : Squares) {
        this->*s.control = new plat::Shape(fraPillar, s.name, s.left, s.top, s.size, s.size,
                                           s.green ? plat::Green : plat::Brown);
        (this->*s.control)->setVisible(!s.green);
    }
    chkUnknown =
        plat::MakeCheck(fraPillar, {"chkUnknown", "I can't determine the color of all the pillars!",
                                    1200, 1560, 4095, 255, SansSerif975});
    plat::SetTextColor(chkUnknown, plat::System(plat::SysColor::Highlight));

    plat::MakeLabel(client(), {"Label11",
                               "Select the color and position of each of the 5 pillars and then "
                               "click on the button below to display the solution.",
                               240, 3000, 3015, 1095, plat::SansSerif975Bold});
    cmdSolution =
        plat::MakeButton(client(), {"cmdSolution", "CLICK HERE FOR THE PELM LEVER SOLUTION", 240,
                                    4320, 2895, 735, plat::SansSerif975Bold});
    FraSolution = plat::MakeFrame(client(), {"FraSolution", "Pull the levers in this order:", 3480,
                                             4080, 2895, 1095, SansSerif975});
    lblSolution = plat::MakeOneLineLabel(
        FraSolution, {"lblSolution", "C412367", 240, 480, 2415, 495, plat::Arial18Bold});
    // The initial text stays out of sight until cmdSolution_Click has replaced it.
    lblSolution->hide();
    cmdExit =
        plat::MakeButton(client(), {"cmdExit", "EXIT", 8400, 4320, 1215, 735, SansSerif12Bold});

    onClick(cmdSolution, &frmPelm::cmdSolution_Click);
    onClick(cmdExit, &frmPelm::cmdExit_Click);
    onClick(chkUnknown, &frmPelm::chkUnknown_Click);
}

void frmPelm::Form_Load() {
    pelm::LoadLevers();
}

// Turns the choices on the screen into a solution. Can be clicked any number of times; each click
// reads all the options afresh and replaces the previous text.
void frmPelm::cmdSolution_Click() {
    // Loaded again on each click as well as in Form_Load, since the lever window can be opened in
    // between.
    pelm::LoadLevers();
    // A reference to shared state, not a copy. FindCombo takes no arguments, so all nine fields
    // are set before it is called.
    auto& p = pelm::PillarState;
    // Each group has two options with one chosen, so testing the first is enough. In the position
    // fields false is down and true is up; in the colour fields false is brown and true is green.
    // A raised green NW pillar gives NWP = true and NWC = true.
    p.NWP = !optNWDown->isChecked();
    p.NEP = !optNEDown->isChecked();
    p.SWP = !optSWDown->isChecked();
    p.SEP = !optSEDown->isChecked();
    p.NWC = !optNWBrown->isChecked();
    p.NEC = !optNEBrown->isChecked();
    p.SWC = !optSWBrown->isChecked();
    p.SEC = !optSEBrown->isChecked();
    // The centre pillar has a colour but no position, hence nine fields for five pillars: four
    // positions and five colours.
    p.CTRC = !optCTRBrown->isChecked();
    plat::SetOneLineText(lblSolution, QString::fromStdString(pelm::FindCombo()));
    // Needed for the first solution; on later clicks the label is already visible.
    lblSolution->show();
}

// Opens the advice window only when the box becomes ticked; clearing it does nothing here. The
// tick is not read when solving, so the colour options still decide the result.
void frmPelm::chkUnknown_Click() {
    if (chkUnknown->isChecked()) {
        plat::Show<frmUnknown>();
    }
}

void frmPelm::cmdExit_Click() {
    Unload();
}

void frmPelm::mnuFileExit_Click() {
    Unload();
}

// Nothing is reloaded here; the next cmdSolution_Click calls LoadLevers itself.
void frmPelm::mnuEditLever_Click() {
    plat::Show<frmLevers>();
}

void frmPelm::mnuHelpAbout_Click() {
    plat::Show<frmAbout>();
}

// Each colour option shows its own square and hides the other one of that pillar.
void frmPelm::optNWBrown_Click() {
    // Sets both squares outright instead of toggling them, so running a handler twice leaves the
    // same picture.
    shpNWG->hide();
    shpNW->show();
}
void frmPelm::optNWGreen_Click() {
    shpNWG->show();
    shpNW->hide();
}
void frmPelm::optNEBrown_Click() {
    shpNEG->hide();
    shpNE->show();
}
void frmPelm::optNEGreen_Click() {
    shpNEG->show();
    shpNE->hide();
}
void frmPelm::optSWBrown_Click() {
    shpSWG->hide();
    shpSW->show();
}
// Changes the picture only: PillarState keeps its old value until cmdSolution_Click reads
// optSWBrown.
void frmPelm::optSWGreen_Click() {
    shpSWG->show();
    shpSW->hide();
}
void frmPelm::optSEBrown_Click() {
    shpSEG->hide();
    shpSE->show();
}
void frmPelm::optSEGreen_Click() {
    shpSEG->show();
    shpSE->hide();
}
// The centre squares are larger, 495 twips or 33 pixels, but swap in the same way as the corner
// ones.
void frmPelm::optCTRBrown_Click() {
    shpCTRG->hide();
    shpCTR->show();
}
void frmPelm::optCTRGreen_Click() {
    shpCTRG->show();
    shpCTR->hide();
}
