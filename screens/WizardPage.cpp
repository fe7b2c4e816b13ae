#include "screens/WizardPage.h"

#include "platform/pictures/pictures.h"
#include "screens/frmIntro.h"

#include <QLabel>
#include <QPushButton>

namespace {

using plat::Ctl;
using plat::SansSerif825;
using plat::SansSerif975;

constexpr plat::Geometry PageGeometry{1965, 1815, 7185, 4770};

struct Button {
    Ctl row;
    QPushButton* WizardPage::*control;
};

const Button BottomRow[] = {
    {{"cmdCancel", "Cancel", 240, 4320, 1095, 375, SansSerif825}, &WizardPage::cmdCancel},
    {{"cmdBack", "<  Back", 4560, 4320, 1095, 375, SansSerif825}, &WizardPage::cmdBack},
    {{"cmdNext", "Next  >", 5760, 4320, 1095, 375, SansSerif825}, &WizardPage::cmdNext},
};

enum Fill { Grey, Brown, Green };

struct Square {
    const char* name;
    int left, top, size;
    Fill fill;
    bool visible;
    plat::Shape* ColourPage::*control;
};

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

WizardPage::WizardPage(const char* title, int titleWidth, int titleHeight, plat::Font windowFont,
                       Row row)
    : plat::Form("Pelm Lever Wizard", PageGeometry,
                 {.captionOnly = true, .icon = plat::pictures::wizardIcon()}),
      row_(row) {
    plat::SetFont(client(), windowFont);
    Label1 = plat::MakeLabel(
        client(), {"Label1", title, 240, 240, titleWidth, titleHeight, plat::SansSerif12Bold});
    // An etched rule: a dark line with a white one just below and to the right.
    new plat::Line(client(), "Line2", 240, 4200, 6960, 4200);
    new plat::Line(client(), "Line1", 255, 4215, 6975, 4215, Qt::white);
}

void WizardPage::AddBottomRow() {
    for (const Button& b : BottomRow) {
        this->*b.control = plat::MakeButton(client(), b.row);
    }
    if (row_ == Row::Finish) {
        cmdNext->setText("Finish");
        plat::SetFont(cmdNext, plat::SansSerif825Bold);
        cmdCancel->setEnabled(false);
    }
    onClick(cmdCancel, &WizardPage::cmdCancel_Click);
    onClick(cmdBack, &WizardPage::cmdBack_Click);
}

void WizardPage::ReturnToLauncher() {
    plat::Show<frmIntro>();
    Unload();
}

void WizardPage::cmdBack_Click() {
    ReturnToLauncher();
}

void WizardPage::cmdCancel_Click() {
    ReturnToLauncher();
}

ColourPage::ColourPage(const char* title, int titleWidth, int labelDrop)
    : WizardPage(title, titleWidth, 255, plat::Tahoma825, Row::Next) {
    for (const PillarLabel& l : PillarLabels) {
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
        this->*s.control = square;
    }
}

void ColourPage::ShowOnly(std::initializer_list<plat::Shape*> squares, const plat::Shape* shown) {
    for (plat::Shape* square : squares) {
        square->setVisible(square == shown);
    }
}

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
void ColourPage::optCTRB_Click() {
    ShowOnly({shpCTRB, shpCTRG}, shpCTRB);
}
void ColourPage::optCTRG_Click() {
    ShowOnly({shpCTRB, shpCTRG}, shpCTRG);
}
