#pragma once

#include "platform/form.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QPushButton;

// The Define Levers window: one frame of check boxes per lever, saved to the lever file.
class frmLevers : public plat::Form {
    Q_OBJECT
public:
    frmLevers();

    void Form_Load() override;
    void cmdLeverQuit_Click();
    void cmdLeverSave_Click();
    void mnuFileSave_Click();
    void mnuFileExit_Click();
    void mnuHelpHow_Click();
    void mnuHelpAbout_Click();

    QGroupBox *fraL1, *fraL2, *fraL3, *fraL4, *FraL5, *fraL6, *fraL7, *fraL8;
    QCheckBox *chk1NWP, *chk1NEP, *chk1SWP, *chk1SEP, *chk1NWC, *chk1NEC, *chk1SWC, *chk1SEC;
    QCheckBox *chk2NWP, *chk2NEP, *chk2SWP, *chk2SEP, *chk2NWC, *chk2NEC, *chk2SWC, *chk2SEC;
    QCheckBox *chk3NWP, *chk3NEP, *chk3SWP, *chk3SEP, *chk3NWC, *chk3NEC, *chk3SWC, *chk3SEC;
    QCheckBox *chk4NWP, *chk4NEP, *chk4SWP, *chk4SEP, *chk4NWC, *chk4NEC, *chk4SWC, *chk4SEC;
    QCheckBox *chk5NWP, *chk5NEP, *chk5SWP, *chk5SEP;
    QCheckBox *chk6NWP, *chk6NEP, *chk6SWP, *chk6SEP;
    QCheckBox *chk7NWP, *chk7NEP, *chk7SWP, *chk7SEP;
    QCheckBox *chk8NWP, *chk8NEP, *chk8SWP, *chk8SEP;
    QPushButton* cmdLeverQuit;
    QPushButton* cmdLeverSave;
    QAction *mnuFileSave, *mnuFileExit, *mnuHelpHow, *mnuHelpAbout;

private:
    // Lever k's box for flag f (0 NWP ... 7 SEC), or null where the lever has none.
    QCheckBox* box(int lever, int flag) const;
    // Packs the ticks into eight masks and writes them; the window closes once they are saved.
    void SaveAndClose();
};
