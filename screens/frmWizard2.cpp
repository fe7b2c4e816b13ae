#include "screens/frmWizard2.h"

#include "model/pelm.h"
#include "screens/frmWizard3.h"

#include <QGroupBox>
#include <QRadioButton>

namespace {

using plat::Ctl;
using plat::SansSerif825;

// Frame1 NW, Frame2 centre, Frame3 NE, Frame4 SW, Frame5 SE: also the Tab order.
const Ctl Frames[] = {
    {"Frame1", "Color", 960, 1200, 1335, 855, SansSerif825},
    {"Frame2", "Color", 3480, 2040, 1215, 855},
    {"Frame3", "Color", 5640, 1200, 1335, 855, SansSerif825},
    {"Frame4", "Color", 960, 3000, 1335, 855, SansSerif825},
    {"Frame5", "Color", 5640, 3000, 1335, 855, SansSerif825},
};

struct Option {
    int frame; // index into Frames
    Ctl row;   // relative to its frame, in the frame's font
    QRadioButton* frmWizard2::*control;
    void (frmWizard2::*handler)();
};

const Option Options[] = {
    {0, {"optNWB", "Brown", 120, 240, 855, 255}, &frmWizard2::optNWB, &frmWizard2::optNWB_Click},
    {0, {"optNWG", "Green", 120, 480, 855, 255}, &frmWizard2::optNWG, &frmWizard2::optNWG_Click},
    {1, {"optCTRB", "Brown", 120, 240, 855, 255}, &frmWizard2::optCTRB, &frmWizard2::optCTRB_Click},
    {1, {"optCTRG", "Green", 120, 480, 855, 255}, &frmWizard2::optCTRG, &frmWizard2::optCTRG_Click},
    {2, {"optNEB", "Brown", 120, 240, 855, 255}, &frmWizard2::optNEB, &frmWizard2::optNEB_Click},
    {2, {"optNEG", "Green", 120, 480, 855, 255}, &frmWizard2::optNEG, &frmWizard2::optNEG_Click},
    {3, {"optSWB", "Brown", 120, 240, 855, 255}, &frmWizard2::optSWB, &frmWizard2::optSWB_Click},
    {3, {"optSWG", "Green", 120, 480, 855, 255}, &frmWizard2::optSWG, &frmWizard2::optSWG_Click},
    {4, {"optSEB", "Brown", 120, 240, 855, 255}, &frmWizard2::optSEB, &frmWizard2::optSEB_Click},
    {4, {"optSEG", "Green", 120, 480, 855, 255}, &frmWizard2::optSEG, &frmWizard2::optSEG_Click},
};

} // namespace

frmWizard2::frmWizard2()
    : ColourPage("Pull Lever C.  Now what color are the five Pillars?", 6735, 120) {
    QGroupBox* frames[std::size(Frames)];
    for (std::size_t i = 0; i < std::size(Frames); ++i) {
        frames[i] = plat::MakeFrame(client(), Frames[i]);
    }
    for (const Option& o : Options) {
        this->*o.control = plat::MakeOption(frames[o.frame], o.row);
        onChosen(this->*o.control, o.handler);
    }
    // The corners start with no colour chosen, the centre with brown.
    plat::SetOption(optCTRB, true);
    TabToBottomRowAfter(optSEG);
    onClick(cmdNext, &frmWizard2::cmdNext_Click);
}

void frmWizard2::cmdNext_Click() {
    // A corner left without a colour counts as green.
    auto& p = pelm::PillarState;
    p.NWC = !optNWB->isChecked();
    p.NEC = !optNEB->isChecked();
    p.SWC = !optSWB->isChecked();
    p.SEC = !optSEB->isChecked();
    p.CTRC = !optCTRB->isChecked();
    plat::Show<frmWizard3>();
    Unload();
}
