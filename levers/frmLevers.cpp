/*
 * Builds the window in which the user ticks what each of the eight levers changes, and turns those
 * ticks into the masks of the lever file. Constant tables describe the frames, boxes and buttons;
 * the constructor walks them, creates the widgets and stores each in its member through a pointer
 * to member. Form_Load then spreads the masks in pelm::Levers over the boxes, and SaveAndClose
 * packs them again and writes the file. Both reach the boxes through box(), so the constructor
 * must have filled the members first. Flag order, which is also bit order, ties the tables to the
 * masks.
 */
#include "levers/frmLevers.h"

#include "levers/frmHelpHow.h"
#include "model/pelm.h"
#include "platform/controls.h"
#include "platform/pictures/pictures.h"
#include "screens/frmAbout.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

using plat::Ctl;
using Box = QCheckBox* frmLevers::*;

// A lever's flags in the order PackState takes them, bit 0 to bit 7. The colour boxes exist for
// levers 1 to 4 only; levers 5 to 8 place their four boxes higher in a shorter frame.
struct Flag {
    // Completes a box's name after "chk" and the lever number, as in "chk1NWP".
    const char* suffix;
    const char* caption;
    int left, top;             // levers 1 to 4
    int left58 = 0, top58 = 0; // levers 5 to 8
};
// The index of a row is its bit number and also its index in Lever::boxes, so reordering rows here
// alone would attach captions to the wrong bits. The colour rows leave the second position at 0,
// which goes unused because levers 5 to 8 have no such boxes.
constexpr Flag Flags[] = {
    {"NWP", "NW Up/Down", 120, 600, 120, 360},
    {"NEP", "NE Up/Down", 1560, 600, 1560, 360},
    {"SWP", "SW Up/Down", 120, 1320, 120, 840},
    {"SEP", "SE Up/Down", 1560, 1320, 1560, 840},
    {"NWC", "NW Color", 120, 360},
    {"NEC", "NE Color", 1560, 360},
    {"SWC", "SW Color", 120, 1080},
    {"SEC", "SE Color", 1560, 1080},
};
constexpr int BoxWidth = 1335, BoxHeight = 255;

// Boxes whose caption (when given) or width differ from the rest.
struct Special {
    // Compared with the full box name; an entry that matches no box has no effect.
    const char* name;
    const char* caption;
    int width;
};
// For example, chk1NEC becomes 1095 wide with the caption "NEColor", while chk1NWC only becomes
// narrower and keeps "NW Color".
constexpr Special Specials[] = {
    {"chk1NWC", nullptr, 1095}, {"chk1NEC", "NEColor", 1095}, {"chk1SEC", "SEColor", 1095},
    {"chk2NWC", nullptr, 1095}, {"chk1SWC", nullptr, 1215},   {"chk2SWC", nullptr, 1215},
    {"chk4NEC", nullptr, 1215},
};

// One frame per lever with its boxes in flag order; a lever 5 to 8 has no colour boxes.
struct Lever {
    Ctl frame;
    QGroupBox* frmLevers::*control;
    // Entries left out of an initialiser are null member pointers, which is how levers 5 to 8 mark
    // their missing colour boxes.
    std::array<Box, 8> boxes;
};
// Lever k is row k - 1. Box names are built from k and not from this table, so a row's position
// must agree with the number in its members.
const Lever LeverFrames[] = {
    {{"fraL1", "Lever 1 Changes", 120, 120, 3015, 1695},
     &frmLevers::fraL1,
     {&frmLevers::chk1NWP, &frmLevers::chk1NEP, &frmLevers::chk1SWP, &frmLevers::chk1SEP,
      &frmLevers::chk1NWC, &frmLevers::chk1NEC, &frmLevers::chk1SWC, &frmLevers::chk1SEC}},
    {{"fraL2", "Lever 2 Changes", 3240, 120, 3015, 1695},
     &frmLevers::fraL2,
     {&frmLevers::chk2NWP, &frmLevers::chk2NEP, &frmLevers::chk2SWP, &frmLevers::chk2SEP,
      &frmLevers::chk2NWC, &frmLevers::chk2NEC, &frmLevers::chk2SWC, &frmLevers::chk2SEC}},
    {{"fraL3", "Lever 3 Changes", 120, 1920, 3015, 1695},
     &frmLevers::fraL3,
     {&frmLevers::chk3NWP, &frmLevers::chk3NEP, &frmLevers::chk3SWP, &frmLevers::chk3SEP,
      &frmLevers::chk3NWC, &frmLevers::chk3NEC, &frmLevers::chk3SWC, &frmLevers::chk3SEC}},
    {{"fraL4", "Lever 4 Changes", 3240, 1920, 3015, 1695},
     &frmLevers::fraL4,
     {&frmLevers::chk4NWP, &frmLevers::chk4NEP, &frmLevers::chk4SWP, &frmLevers::chk4SEP,
      &frmLevers::chk4NWC, &frmLevers::chk4NEC, &frmLevers::chk4SWC, &frmLevers::chk4SEC}},
    {{"FraL5", "Lever 5 Changes", 120, 3720, 3015, 1215},
     &frmLevers::FraL5,
     {&frmLevers::chk5NWP, &frmLevers::chk5NEP, &frmLevers::chk5SWP, &frmLevers::chk5SEP}},
    {{"fraL6", "Lever 6 Changes", 3240, 3720, 3015, 1215},
     &frmLevers::fraL6,
     {&frmLevers::chk6NWP, &frmLevers::chk6NEP, &frmLevers::chk6SWP, &frmLevers::chk6SEP}},
    {{"fraL7", "Lever 7 Changes", 120, 5040, 3015, 1215},
     &frmLevers::fraL7,
     {&frmLevers::chk7NWP, &frmLevers::chk7NEP, &frmLevers::chk7SWP, &frmLevers::chk7SEP}},
    {{"fraL8", "Lever 8 Changes", 3240, 5040, 3015, 1215},
     &frmLevers::fraL8,
     {&frmLevers::chk8NWP, &frmLevers::chk8NEP, &frmLevers::chk8SWP, &frmLevers::chk8SEP}},
};

struct Button {
    Ctl row;
    QPushButton* frmLevers::*control;
    void (frmLevers::*click)();
};
const Button Buttons[] = {
    {{"cmdLeverQuit", "Quit (No Save)", 120, 6360, 2055, 615, plat::SansSerif975},
     &frmLevers::cmdLeverQuit,
     &frmLevers::cmdLeverQuit_Click},
    {{"cmdLeverSave", "Exit and Save Changes", 3240, 6360, 3015, 615, plat::SansSerif975Bold},
     &frmLevers::cmdLeverSave,
     &frmLevers::cmdLeverSave_Click},
};

// Tab order after the two buttons: each lever's boxes by suffix, lever 1 to lever 8.
constexpr const char* TabsLever1[] = {"NWC", "NWP", "NEC", "NEP", "SWC", "SWP", "SEC", "SEP"};
constexpr const char* TabsLevers2To4[] = {"SEP", "SEC", "SWP", "SWC", "NEP", "NEC", "NWP", "NWC"};
constexpr const char* TabsLever5[] = {"SEP", "SWP", "NEP", "NWP"};
constexpr const char* TabsLevers6To8[] = {"NWP", "NEP", "SWP", "SEP"};

// Gives only suffixes for which the lever has a box, since the constructor looks up a widget for
// each one.
std::span<const char* const> TabsOf(int lever) {
    if (lever == 1)
        return TabsLever1;
    if (lever <= 4)
        return TabsLevers2To4;
    if (lever == 5)
        return TabsLever5;
    return TabsLevers6To8;
}

std::string BoxName(int lever, const char* suffix) {
    return "chk" + std::to_string(lever) + suffix;
}

Ctl BoxRow(const std::string& name, int lever, const Flag& flag) {
    Ctl row{name.c_str(), flag.caption, flag.left, flag.top, BoxWidth, BoxHeight};
    if (lever >= 5) {
        row.left = flag.left58;
        row.top = flag.top58;
    }
    // Runs after the position is settled and touches only width and caption, so an entry applies
    // in the same way to either group of levers.
    for (const Special& special : Specials) {
        if (name == special.name) {
            row.width = special.width;
            if (special.caption)
                row.caption = special.caption;
        }
    }
    return row;
}

QAction* AddItem(QMenu* menu, const char* name, const char* caption) {
    QAction* item = menu->addAction(QString::fromUtf8(caption));
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

} // namespace

frmLevers::frmLevers()
    : plat::Form("Define Levers", {3150, 1125, 6315, 7050},
                 {.taskbar = false, .icon = plat::pictures::wrenchIcon()}) {
    // Its ticks are the user's unsaved work: a failed read elsewhere leaves it open to save them.
    setKeptOpenOnFailure(true);
    QMenu* file = menuBar()->addMenu("File");
    file->setObjectName("mnuFile");
    mnuFileSave = AddItem(file, "mnuFileSave", "&Save Changes");
    file->addSeparator()->setObjectName("mnuFileSpc1");
    mnuFileExit = AddItem(file, "mnuFileExit", "E&xit (no save)");
    QMenu* help = menuBar()->addMenu("Help");
    help->setObjectName("mnuHelp");
    mnuHelpHow = AddItem(help, "mnuHelpHow", "&How to Configure the Levers");
    help->addSeparator()->setObjectName("mnuHelpSpc1");
    mnuHelpAbout = AddItem(help, "mnuHelpAbout", "&About PelmUtil");
    onTriggered(mnuFileSave, &frmLevers::mnuFileSave_Click);
    onTriggered(mnuFileExit, &frmLevers::mnuFileExit_Click);
    onTriggered(mnuHelpHow, &frmLevers::mnuHelpHow_Click);
    onTriggered(mnuHelpAbout, &frmLevers::mnuHelpAbout_Click);

    // The widget members have no initial values; this loop sets the frames and every box that
    // exists.
    for (int k = 1; k <= 8; ++k) {
        const Lever& lever = LeverFrames[k - 1];
        QGroupBox* frame = plat::MakeFrame(client(), lever.frame);
        this->*lever.control = frame;
        for (int f = 0; f < 8; ++f) {
            if (lever.boxes[f]) {
                // The local string keeps the characters behind the row's name pointer alive until
                // MakeCheck returns.
                const std::string name = BoxName(k, Flags[f].suffix);
                this->*lever.boxes[f] = plat::MakeCheck(frame, BoxRow(name, k, Flags[f]));
            }
        }
    }
    for (const Button& button : Buttons) {
        this->*button.control = plat::MakeButton(client(), button.row);
        onClick(this->*button.control, button.click);
    }

    // Save comes before Quit here, the reverse of their order in Buttons.
    std::vector<QWidget*> tabs{cmdLeverSave, cmdLeverQuit};
    for (int k = 1; k <= 8; ++k) {
        // The lookup goes by object name, so it depends on each box carrying exactly the name
        // BoxName builds.
        for (const char* suffix : TabsOf(k))
            tabs.push_back(findChild<QCheckBox*>(QString::fromStdString(BoxName(k, suffix))));
    }
    // Links neighbours pairwise: 2 buttons, 32 boxes of levers 1 to 4 and 16 of levers 5 to 8 make
    // 50 entries and 49 links.
    for (std::size_t i = 1; i < tabs.size(); ++i)
        setTabOrder(tabs[i - 1], tabs[i]);
    cmdLeverSave->setFocus();
}

// Expects lever 1 to 8 and flag 0 to 7, without checking. The member pointer is tested before use
// because applying a null one is undefined behaviour.
QCheckBox* frmLevers::box(int lever, int flag) const {
    const Box member = LeverFrames[lever - 1].boxes[flag];
    return member ? this->*member : nullptr;
}

void frmLevers::Form_Load() {
    for (int k = 1; k <= 8; ++k) {
        std::array<bool, 8> on{};
        // pelm::Levers is indexed from 1, unlike the masks array in SaveAndClose, which starts at
        // 0.
        pelm::UnpackState(pelm::Levers[k], on[0], on[1], on[2], on[3], on[4], on[5], on[6], on[7]);
        for (int f = 0; f < 8; ++f) {
            if (QCheckBox* check = box(k, f))
                check->setChecked(on[f]);
        }
    }
}

void frmLevers::SaveAndClose() {
    std::array<std::int16_t, 8> masks{};
    for (int k = 1; k <= 8; ++k) {
        std::array<bool, 8> on{};
        for (int f = 0; f < 8; ++f) {
            const QCheckBox* check = box(k, f);
            // A missing box counts as off, so colour bits of levers 5 to 8 are not kept: a lever 5
            // mask of 19 (16 + 2 + 1) is saved as 3.
            on[f] = check && check->checkState() != Qt::Unchecked;
        }
        // Ticking only NW Up/Down (bit 0) and NW Color (bit 4) gives 1 + 16 = 17. Eight flags give
        // at most 255, so the cast loses nothing.
        masks[k - 1] = static_cast<std::int16_t>(
            pelm::PackState(on[0], on[1], on[2], on[3], on[4], on[5], on[6], on[7]));
    }
    try {
        // Writes the file only; pelm::Levers keeps its previous masks until LoadLevers reads the
        // file again.
        pelm::SaveLevers(masks);
    } catch (const pelm::LeverFileError& e) {
        // The old file is still whole: keep the window and its ticks so the user can save again.
        plat::MsgBox(QString::fromUtf8(e.what()));
        // Skips Unload, which is reached only after a successful save.
        return;
    }
    Unload();
}

void frmLevers::cmdLeverSave_Click() {
    SaveAndClose();
}

void frmLevers::mnuFileSave_Click() {
    SaveAndClose();
}

// Leaves without calling SaveLevers, so neither the file nor pelm::Levers takes up the changed
// ticks.
void frmLevers::cmdLeverQuit_Click() {
    Unload();
}

void frmLevers::mnuFileExit_Click() {
    Unload();
}

void frmLevers::mnuHelpHow_Click() {
    plat::Show<frmHelpHow>();
}

void frmLevers::mnuHelpAbout_Click() {
    plat::Show<frmAbout>();
}
