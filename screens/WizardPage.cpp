/*
 * Builds the window that the wizard pages share and takes the user back to the launcher. The
 * constructor makes the title and the rule, and AddBottomRow completes the page once the derived
 * class has made its own controls. Until then the three button pointers are null.
 */
#include "screens/WizardPage.h"

#include "platform/pictures/pictures.h"
#include "screens/frmIntro.h"

#include <QLabel>
#include <QPushButton>

namespace {

using plat::Ctl;
using plat::SansSerif825;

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

} // namespace

WizardPage::WizardPage(const char* title, int titleWidth, int titleHeight, plat::Font windowFont,
                       Row row)
    : plat::Form("Pelm Lever Wizard", PageGeometry,
                 {.captionOnly = true, .icon = plat::pictures::wizardIcon()}),
      row_(row) {
    // Qt child widgets that set no font of their own inherit this one.
    plat::SetFont(client(), windowFont);
    Label1 = plat::MakeLabel(
        client(), {"Label1", title, 240, 240, titleWidth, titleHeight, plat::SansSerif12Bold});
    // An etched rule: a dark line with a white one just below and to the right.
    new plat::Line(client(), "Line2", 240, 4200, 6960, 4200);
    // The offset of 15 twips is one pixel each way.
    new plat::Line(client(), "Line1", 255, 4215, 6975, 4215, Qt::white);
}

void WizardPage::AddBottomRow() {
    for (const Button& b : BottomRow) {
        this->*b.control = plat::MakeButton(client(), b.row);
    }
    // Only the text, font and enabled state differ; the button is still cmdNext, so code that uses
    // it works for both rows.
    if (row_ == Row::Finish) {
        cmdNext->setText("Finish");
        plat::SetFont(cmdNext, plat::SansSerif825Bold);
        cmdCancel->setEnabled(false);
    }
    // cmdNext gets no handler here.
    onClick(cmdCancel, &WizardPage::cmdCancel_Click);
    onClick(cmdBack, &WizardPage::cmdBack_Click);
}

// The launcher is shown first, so that the program is not left without a window in between.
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
