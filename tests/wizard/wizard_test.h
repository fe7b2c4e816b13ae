// A fixture for the wizard's pages: opening page 1 as the launcher does, choosing options as a
// user does, and walking the roads to the later pages.
#pragma once

#include "support/window_test.h"

#include "screens/frmIntro.h"
#include "screens/frmWizard1.h"
#include "screens/frmWizard2.h"
#include "screens/frmWizard3.h"
#include "screens/frmWizard4.h"

#include <QPushButton>
#include <QRadioButton>

#include <string>

// Page 1's choices, one letter per pillar in the order NW, NE, SW, SE, centre: 'U' "Unknown",
// 'B' "Brown", 'G' "Green".
using Colours = std::string;
// Page 3's choices, one letter per corner in the order NW, NE, SW, SE: 'U' up, 'D' down.
using Positions = std::string;

inline const char* const Corners[] = {"NW", "NE", "SW", "SE"};

class WizardTest : public WindowTest {
protected:
    // The page of class F that is open, or null.
    template <class F> static F* open() { return plat::Windows::Find<F>(); }
    // How many of the four pages are open.
    static int pagesOpen();

    // Opens page 1 as "Pelm Wizard" does.
    frmWizard1* openWizard();
    // Opens page 4 as "Pelm Combo" does: the reset room, then the page.
    frmWizard4* openCombo();

    // Clicks an option on its round mark, as a user does.
    static void choose(QRadioButton* option);
    // The named option of an open page.
    QRadioButton* option(QWidget* page, const std::string& name);

    void chooseColours(frmWizard1* page, const Colours& colours);
    void choosePositions(frmWizard3* page, const Positions& positions);
    // Clicks a page's "Next  >" and lets the closed page go.
    void next(WizardPage* page);

    // Page 1 with `colours` chosen, then "Next  >"; returns the page that opened.
    frmWizard2* toPage2(const Colours& colours);
    frmWizard3* toPage3(const Colours& colours);
    // Page 3 reached by page 1's direct road, `positions` chosen, then "Next  >".
    frmWizard4* toPage4(const Colours& colours, const Positions& positions);

    // Page n (1 to 4) reached by the shortest road.
    WizardPage* reach(int n);

    // The flags the pages store for known colours and positions.
    static pelm::Pillars Stored(const Colours& colours, const Positions& positions);
};
