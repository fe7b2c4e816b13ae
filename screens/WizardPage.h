// The frame the four wizard pages share: the window, the title at the top, the etched rule and
// the bottom row "Cancel", "<  Back", "Next  >"; and the pillar diagram of the two colour pages.
#pragma once

#include "platform/controls.h"
#include "platform/form.h"

#include <initializer_list>

class QLabel;
class QPushButton;
class QRadioButton;

class WizardPage : public plat::Form {
    Q_OBJECT
public:
    // "<  Back" does what "Cancel" does: back to the launcher, never to the previous page.
    void cmdBack_Click();
    void cmdCancel_Click();

    QLabel* Label1 = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdNext = nullptr;

protected:
    // The question pages end in "Next  >"; the solution page in "Finish", with "Cancel" greyed.
    enum class Row { Next, Finish };

    WizardPage(const char* title, int titleWidth, int titleHeight, plat::Font windowFont, Row row);

    // Builds "Cancel", "<  Back" and "Next  >" (or "Finish"); each page calls it after building
    // its own controls, so that Tab reaches the row last.
    void AddBottomRow();
    // Opens the launcher, then closes this page.
    void ReturnToLauncher();

private:
    Row row_;
};

// Pages 1 and 2: a grey, a brown and a green square for each corner, a brown and a green one
// for the centre, and a label for each pillar. Page 1 sets page 2's options and squares.
class ColourPage : public WizardPage {
    Q_OBJECT
public:
    // Each colour option shows its own square and hides the others of its pillar.
    void optNWB_Click();
    void optNWG_Click();
    void optNEB_Click();
    void optNEG_Click();
    void optSWB_Click();
    void optSWG_Click();
    void optSEB_Click();
    void optSEG_Click();
    void optCTRB_Click();
    void optCTRG_Click();

    // Built by each page in its own frames.
    QRadioButton* optNWB = nullptr;
    QRadioButton* optNWG = nullptr;
    QRadioButton* optNEB = nullptr;
    QRadioButton* optNEG = nullptr;
    QRadioButton* optSWB = nullptr;
    QRadioButton* optSWG = nullptr;
    QRadioButton* optSEB = nullptr;
    QRadioButton* optSEG = nullptr;
    QRadioButton* optCTRB = nullptr;
    QRadioButton* optCTRG = nullptr;

    plat::Shape* shpNW = nullptr;
    plat::Shape* shpNWB = nullptr;
    plat::Shape* shpNWG = nullptr;
    plat::Shape* shpNE = nullptr;
    plat::Shape* shpNEB = nullptr;
    plat::Shape* shpNEG = nullptr;
    plat::Shape* shpSW = nullptr;
    plat::Shape* shpSWB = nullptr;
    plat::Shape* shpSWG = nullptr;
    plat::Shape* shpSE = nullptr;
    plat::Shape* shpSEB = nullptr;
    plat::Shape* shpSEG = nullptr;
    plat::Shape* shpCTRB = nullptr;
    plat::Shape* shpCTRG = nullptr;

protected:
    // `labelDrop`: how much lower the corner labels stand than on page 1, in twips.
    ColourPage(const char* title, int titleWidth, int labelDrop);

    // Sets the squares of one pillar in the order given: `shown` visible, the others hidden.
    static void ShowOnly(std::initializer_list<plat::Shape*> squares, const plat::Shape* shown);
};
