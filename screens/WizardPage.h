// The frame the four wizard pages share: the window, the title at the top, the etched rule and
// the bottom row "Cancel", "<  Back", "Next  >".
#pragma once

#include "platform/controls.h"
#include "platform/form.h"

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
