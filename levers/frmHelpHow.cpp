/*
 * Builds a help window that tells the user how to find out and record what each lever does. The
 * constructor makes a white picture box, fills it with one label per row of a static table, and
 * stores each label in the member that its row points to. A single OK button is both the default
 * and the cancel button, and its click unloads the window.
 */
#include "levers/frmHelpHow.h"

#include "platform/controls.h"
#include "platform/pictures/pictures.h"

#include <QPushButton>

namespace {

using plat::Ctl;

// Shared by the picture box and the labels, so the labels do not stand out from their background.
const QColor White{255, 255, 255};

// Ties a label's name, caption and place to the member that receives it. A new label needs a row
// here and a field in the class.
struct Text {
    Ctl row;
    QLabel* frmHelpHow::*control;
};

// Inside Picture1: the heading beside the bulb, then the seven steps.
const Text Texts[] = {
    {{"Label1", "To Define the Levers....", 540, 180, 2655, 255}, &frmHelpHow::Label1},
    {{"lblTipText",
      "1. Start from a reset map if you can. Pull lever C, and all the pillars will go up.", 120,
      600, 4815, 435},
     &frmHelpHow::lblTipText},
    {{"Label2", "2. Uncheck all the boxes on the Define Levers window.", 120, 1080, 4815, 255},
     &frmHelpHow::Label2},
    {{"Label3",
      "3. Pull Lever #8. Look at all the pillars, and put checkmarks in the boxes for the pillars "
      "that went DOWN (they were all up if you pulled lever C earlier)",
      120, 1440, 4815, 615},
     &frmHelpHow::Label3},
    {{"Label4",
      "4. Pull Lever #8 again. This will return the pillars that just moved to their starting "
      "position. Use this time to verify that the boxes you checked correspond to the pillars "
      "that moved.",
      120, 2160, 4815, 615},
     &frmHelpHow::Label4},
    {{"Label5", "5. Repeat Steps 3 and 4 for Levers 5, 6, and 7.", 120, 2880, 4815, 255},
     &frmHelpHow::Label5},
    {{"Label6",
      "6. For levers 1-4, repeat steps 3 and 4, but also take note of which pillar changes "
      "color. Each of these four levers will change the color of EXACTLY ONE pillar. Put a check "
      "mark in the color change box for the correct pillar for each of these 4 levers.",
      120, 3240, 4815, 855},
     &frmHelpHow::Label6},
    {{"Label7",
      "7. Now that you've pulled each lever twice, and recorded the results, you have finished "
      "the configuration. Click on the Exit and Save Changes button at the bottom of the form.",
      120, 4200, 4815, 615},
     &frmHelpHow::Label7},
};

} // namespace

frmHelpHow::frmHelpHow()
    : plat::Form("How to Configure the Levers", {3690, 2040, 5415, 5625}, {.resizable = true}) {
    // Made before the loop because the labels are created as its children.
    Picture1 = new plat::PictureBox(client(), "Picture1", 120, 120, 5175, 4935, White,
                                    plat::pictures::bulb());
    for (const Text& text : Texts) {
        QLabel* label = plat::MakeLabel(Picture1, text.row);
        plat::SetBackColor(label, White);
        // The label fields have no initialiser, so this assignment through the member pointer is
        // what gives each one its value.
        this->*text.control = label;
    }
    cmdOK = plat::MakeButton(client(), {"cmdOK", "OK", 2160, 5160, 1215, 375});
    setDefaultButton(cmdOK);
    setCancelButton(cmdOK);
    onClick(cmdOK, &frmHelpHow::cmdOK_Click);
    cmdOK->setFocus();
}

void frmHelpHow::cmdOK_Click() {
    Unload();
}
