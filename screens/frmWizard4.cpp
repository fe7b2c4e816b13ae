#include "screens/frmWizard4.h"

#include "model/pelm.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

using plat::Ctl;
using plat::SansSerif12Bold;

struct Segment {
    const char* name;
    int x1, y1, x2, y2;
};

// The room, north at the top: west wall, north wall, part of the south wall, the north arrow.
const Segment PlanLines[] = {
    {"Line9", 360, 960, 360, 3480},    {"Line8", 360, 960, 2640, 960},
    {"Line3", 360, 3480, 1920, 3480},  {"Line4", 2760, 1920, 2760, 2760},
    {"Line5", 2520, 2520, 3000, 2520}, {"Line6", 2760, 1920, 2640, 2160},
    {"Line7", 2880, 2160, 2760, 1920},
};

// Levers 1 to 4 along the west wall from the south, 5 to 8 along the north wall, C in the south.
const Ctl PlanLabels[] = {
    {"Label3", "1", 480, 2880, 255, 255, SansSerif12Bold},
    {"Label4", "2", 480, 2400, 255, 255, SansSerif12Bold},
    {"Label5", "3", 480, 1920, 255, 255, SansSerif12Bold},
    {"Label6", "4", 480, 1440, 255, 255, SansSerif12Bold},
    {"Label7", "5", 720, 1080, 255, 255, SansSerif12Bold},
    {"Label8", "6", 1200, 1080, 255, 255, SansSerif12Bold},
    {"Label9", "7", 1680, 1080, 255, 255, SansSerif12Bold},
    {"Label10", "8", 2160, 1080, 255, 255, SansSerif12Bold},
    {"Label2", "C", 1080, 3120, 255, 255, SansSerif12Bold},
    {"Label12", "N", 2640, 1560, 255, 255, SansSerif12Bold},
    {"Label11", "Book", 1200, 1440, 495, 255, plat::Tahoma825},
};

} // namespace

frmWizard4::frmWizard4()
    : WizardPage("A Pelm lever combo has been found!", 6735, 375, plat::SansSerif975, Row::Finish) {
    FraSolution = plat::MakeFrame(
        client(), {"FraSolution", "Pull the levers in this order:", 3360, 1080, 3375, 2175});
    lblSolution = plat::MakeOneLineLabel(
        FraSolution, {"lblSolution", "C412367", 240, 840, 2895, 615, plat::SansSerif24Bold});
    lblSolution->hide();

    for (const Segment& s : PlanLines) {
        new plat::Line(client(), s.name, s.x1, s.y1, s.x2, s.y2);
    }
    for (const Ctl& row : PlanLabels) {
        plat::MakeLabel(client(), row);
    }
    // The book: a small dark square.
    new plat::PictureBox(client(), "Picture1", 840, 1440, 255, 255,
                         plat::System(plat::SysColor::MenuText));

    AddBottomRow();
    onClick(cmdNext, &frmWizard4::cmdNext_Click);
    cmdNext->setFocus();
}

void frmWizard4::Form_Load() {
    pelm::LoadLevers();
    plat::SetOneLineText(lblSolution, QString::fromStdString(pelm::FindCombo()));
    lblSolution->show();
}

// "Finish" leaves as "<  Back" does.
void frmWizard4::cmdNext_Click() {
    ReturnToLauncher();
}
