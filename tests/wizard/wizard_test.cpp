/*
 * Drives the wizard through its real windows: each helper opens a page or clicks its controls,
 * then looks up whatever page is open afterwards. The toPage helpers chain these steps, each
 * starting from a new page 1. A failed ASSERT leaves only the helper it stands in, so a walk that
 * goes wrong carries on and usually ends in a null page, which callers should check.
 */
#include "wizard_test.h"

// Adds up four yes-or-no answers, so two open windows of one class would count once.
int WizardTest::pagesOpen() {
    return (open<frmWizard1>() != nullptr) + (open<frmWizard2>() != nullptr) +
           (open<frmWizard3>() != nullptr) + (open<frmWizard4>() != nullptr);
}

frmWizard1* WizardTest::openWizard() {
    plat::Guard([] { plat::Show<frmWizard1>(); });
    return open<frmWizard1>();
}

frmWizard4* WizardTest::openCombo() {
    // Must come before the page is shown, because page 4 searches for its sequence as it opens.
    pelm::PillarState = {};
    plat::Guard([] { plat::Show<frmWizard4>(); });
    return open<frmWizard4>();
}

void WizardTest::choose(QRadioButton* option) {
    ASSERT_NE(option, nullptr);
    ASSERT_TRUE(option->isVisible() && option->isEnabled());
    // Six pixels from the left edge and halfway down is where the round mark is drawn.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    ASSERT_TRUE(option->isChecked()) << option->objectName().toStdString();
}

QRadioButton* WizardTest::option(QWidget* page, const std::string& name) {
    return control<QRadioButton>(page, name.c_str());
}

void WizardTest::chooseColours(frmWizard1* page, const Colours& colours) {
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(colours.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        // An unknown corner's option has no suffix: 'U' for NW gives "optNW", 'G' gives "optNWG".
        // The centre has no such option, so colours[4] must be 'B' or 'G'.
        const std::string suffix = colours[i] == 'U' ? "" : std::string(1, colours[i]);
        choose(option(page, "opt" + std::string(Corners[i]) + suffix));
    }
    choose(option(page, std::string("optCTR") + colours[4]));
}

void WizardTest::choosePositions(frmWizard3* page, const Positions& positions) {
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(positions.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        choose(option(page, "opt" + std::string(Corners[i]) + positions[i]));
    }
}

void WizardTest::next(WizardPage* page) {
    ASSERT_NE(page, nullptr);
    click(page->cmdNext);
    settle();
}

frmWizard2* WizardTest::toPage2(const Colours& colours) {
    frmWizard1* page = openWizard();
    chooseColours(page, colours);
    next(page);
    return open<frmWizard2>();
}

// Null if a corner is 'U', since page 2 then opens instead.
frmWizard3* WizardTest::toPage3(const Colours& colours) {
    frmWizard1* page = openWizard();
    chooseColours(page, colours);
    next(page);
    return open<frmWizard3>();
}

frmWizard4* WizardTest::toPage4(const Colours& colours, const Positions& positions) {
    frmWizard3* page = toPage3(colours);
    choosePositions(page, positions);
    next(page);
    return open<frmWizard4>();
}

WizardPage* WizardTest::reach(int n) {
    switch (n) {
    case 1:
        return openWizard();
    case 2:
        return toPage2("UUUUB");
    case 3:
        return toPage3("BBBBB");
    default:
        return toPage4("BBBBB", "DDDD");
    }
}

// Any letter other than 'G' or 'U' respectively clears the flag, so an unknown colour must be
// replaced before the call. "BBBGB" with "DDUD" sets just SEC and SWP.
pelm::Pillars WizardTest::Stored(const Colours& colours, const Positions& positions) {
    pelm::Pillars p;
    p.NWC = colours[0] == 'G';
    p.NEC = colours[1] == 'G';
    p.SWC = colours[2] == 'G';
    p.SEC = colours[3] == 'G';
    p.CTRC = colours[4] == 'G';
    p.NWP = positions[0] == 'U';
    p.NEP = positions[1] == 'U';
    p.SWP = positions[2] == 'U';
    p.SEP = positions[3] == 'U';
    return p;
}
