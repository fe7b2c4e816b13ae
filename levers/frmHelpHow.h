#pragma once

#include "platform/form.h"

class QLabel;
class QPushButton;

namespace plat {
class PictureBox;
}

// How to find out in the game what each lever does and record it in the Define Levers window.
class frmHelpHow : public plat::Form {
    Q_OBJECT
public:
    frmHelpHow();

    void cmdOK_Click();

    plat::PictureBox* Picture1;
    QLabel *Label1, *lblTipText, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
    QPushButton* cmdOK;
};
