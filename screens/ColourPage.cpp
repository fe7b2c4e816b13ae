/*
 * Builds the labels and coloured squares that the two colour pages share, and switches the squares
 * when an option is chosen. The constructor works from static tables and stores each square in the
 * member its table row names. A derived page then adds its own frames and options, whose handlers
 * end in ShowOnly. The squares of a pillar lie on top of one another, so visibility alone decides
 * which colour is seen.
 */
#include "screens/ColourPage.h"

#include <QGroupBox>

namespace {

using plat::Ctl;
using plat::SansSerif975;

enum Fill { Grey, Brown, Green };

// One row of the square table. `control` names the page member that receives the finished square,
// so a single loop can fill all the members.
struct Square {
    const char* name;
    int left, top, size;
    Fill fill;
    bool visible;
    plat::Shape* ColourPage::*control;
};

// Grey is the system's button colour, looked up when a page is built; the static table holds only
// the enum, as it is initialised before the application exists.
QColor Colour(Fill fill) {
    switch (fill) {
    case Brown:
        return plat::Brown;
    case Green:
        return plat::Green;
    case Grey:
        break;
    }
    return plat::System(plat::SysColor::ButtonFace);
}

// Stacked per pillar; at first each corner shows grey and the centre brown.
const Square Squares[] = {
    {"shpNW", 240, 1440, 495, Grey, true, &ColourPage::shpNW},
    {"shpNWB", 240, 1440, 495, Brown, false, &ColourPage::shpNWB},
    {"shpNWG", 240, 1440, 495, Green, false, &ColourPage::shpNWG},
    {"shpNE", 4920, 1440, 495, Grey, true, &ColourPage::shpNE},
    {"shpNEB", 4920, 1440, 495, Brown, false, &ColourPage::shpNEB},
    {"shpNEG", 4920, 1440, 495, Green, false, &ColourPage::shpNEG},
    {"shpSW", 240, 3240, 495, Grey, true, &ColourPage::shpSW},
    {"shpSWB", 240, 3240, 495, Brown, false, &ColourPage::shpSWB},
    {"shpSWG", 240, 3240, 495, Green, false, &ColourPage::shpSWG},
    {"shpSE", 4920, 3240, 495, Grey, true, &ColourPage::shpSE},
    {"shpSEB", 4920, 3240, 495, Brown, false, &ColourPage::shpSEB},
    {"shpSEG", 4920, 3240, 495, Green, false, &ColourPage::shpSEG},
    {"shpCTRB", 2520, 2160, 735, Brown, true, &ColourPage::shpCTRB},
    {"shpCTRG", 2520, 2160, 735, Green, false, &ColourPage::shpCTRG},
};

// As on page 1; `corner` rows move down with the page's label drop.
struct PillarLabel {
    Ctl row;
    bool corner;
};

const PillarLabel PillarLabels[] = {
    {{"Label2", "NW Pillar", 480, 720, 1335, 255, SansSerif975}, true},
    {{"Label4", "NE Pillar", 5160, 720, 1335, 255, SansSerif975}, true},
    {{"Label5", "SW Pillar", 480, 2520, 1335, 255, SansSerif975}, true},
    {{"Label6", "SE Pillar", 5160, 2520, 1335, 255, SansSerif975}, true},
    {{"Label3", "Center Pillar", 2760, 1680, 1575, 255, SansSerif975}, false},
};

} // namespace

// Leaves the option pointers null and does not build the bottom row; the derived page does both
// afterwards, with the row last for the Tab order.
ColourPage::ColourPage(const char* title, int titleWidth, int labelDrop)
    : WizardPage(title, titleWidth, 255, plat::Tahoma825, Row::Next) {
    for (const PillarLabel& l : PillarLabels) {
        // A copy, because the table is shared by both pages and must keep the undropped positions.
        // With a drop of 120, "NW Pillar" moves from 720 to 840 while "Center Pillar" stays at
        // 1680.
        Ctl row = l.row;
        if (l.corner) {
            row.top += labelDrop;
        }
        plat::MakeLabel(client(), row, plat::Align::Center);
    }
    for (const Square& s : Squares) {
        auto* square =
            new plat::Shape(client(), s.name, s.left, s.top, s.size, s.size, Colour(s.fill));
        square->setVisible(s.visible);
        // The click handlers dereference these members, so they must be filled before any option
        // can fire.
        this->*s.control = square;
    }
}

// The result keeps the table's order, because ColourOption::frame indexes into it; reordering the
// frames means renumbering the options.
std::vector<QWidget*> ColourPage::MakeFrames(std::span<const Ctl> frames) {
    std::vector<QWidget*> built;
    for (const Ctl& frame : frames) {
        built.push_back(plat::MakeFrame(client(), frame));
    }
    return built;
}

// Compares pointers and sets every square listed, whatever was visible before, so repeated calls
// do no harm. If `shown` is not in the list, all of them end up hidden.
void ColourPage::ShowOnly(std::initializer_list<plat::Shape*> squares, const plat::Shape* shown) {
    for (plat::Shape* square : squares) {
        square->setVisible(square == shown);
    }
}

// The grey square is listed so that the first choice hides it; no handler shows it again. After
// this call shpNW and shpNWG are hidden and shpNWB is visible.
void ColourPage::optNWB_Click() {
    ShowOnly({shpNW, shpNWB, shpNWG}, shpNWB);
}
void ColourPage::optNWG_Click() {
    ShowOnly({shpNW, shpNWB, shpNWG}, shpNWG);
}
void ColourPage::optNEB_Click() {
    ShowOnly({shpNE, shpNEB, shpNEG}, shpNEB);
}
void ColourPage::optNEG_Click() {
    ShowOnly({shpNE, shpNEB, shpNEG}, shpNEG);
}
void ColourPage::optSWB_Click() {
    ShowOnly({shpSW, shpSWB, shpSWG}, shpSWB);
}
void ColourPage::optSWG_Click() {
    ShowOnly({shpSW, shpSWB, shpSWG}, shpSWG);
}
void ColourPage::optSEB_Click() {
    ShowOnly({shpSE, shpSEB, shpSEG}, shpSEB);
}
void ColourPage::optSEG_Click() {
    ShowOnly({shpSE, shpSEB, shpSEG}, shpSEG);
}
// The centre has no grey square, as it starts out brown, so its list holds two.
void ColourPage::optCTRB_Click() {
    ShowOnly({shpCTRB, shpCTRG}, shpCTRB);
}
void ColourPage::optCTRG_Click() {
    ShowOnly({shpCTRB, shpCTRG}, shpCTRG);
}
