/*
 * Asks for the colours a second time, after lever C has been pulled, and writes them to the shared
 * pelm::PillarState before page 3 opens. Page 1 creates this page and then presets its options and
 * squares, so the starting choices in the table below hold only until that is done.
 */
#include "screens/frmWizard2.h"

#include "model/pelm.h"
#include "screens/frmWizard3.h"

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

using P = frmWizard2;

using Option = ColourOption<P>;

// The corners start with no colour chosen, the centre with "Brown".
const Option Options[] = {
    {0, {"optNWB", "Brown", 120, 240, 855, 255}, false, &P::optNWB, &P::optNWB_Click},
    {0, {"optNWG", "Green", 120, 480, 855, 255}, false, &P::optNWG, &P::optNWG_Click},
    {1, {"optCTRB", "Brown", 120, 240, 855, 255}, true, &P::optCTRB, &P::optCTRB_Click},
    {1, {"optCTRG", "Green", 120, 480, 855, 255}, false, &P::optCTRG, &P::optCTRG_Click},
    {2, {"optNEB", "Brown", 120, 240, 855, 255}, false, &P::optNEB, &P::optNEB_Click},
    {2, {"optNEG", "Green", 120, 480, 855, 255}, false, &P::optNEG, &P::optNEG_Click},
    {3, {"optSWB", "Brown", 120, 240, 855, 255}, false, &P::optSWB, &P::optSWB_Click},
    {3, {"optSWG", "Green", 120, 480, 855, 255}, false, &P::optSWG, &P::optSWG_Click},
    {4, {"optSEB", "Brown", 120, 240, 855, 255}, false, &P::optSEB, &P::optSEB_Click},
    {4, {"optSEG", "Green", 120, 480, 855, 255}, false, &P::optSEG, &P::optSEG_Click},
};

} // namespace

frmWizard2::frmWizard2()
    : ColourPage("Pull Lever C.  Now what color are the five Pillars?", 6735, 120) {
    // Sets the starting choices from the table. Page 1 overwrites them as soon as Show has
    // returned this page, so a centre that was "Brown" there ends as "Green" here in spite of the
    // table.
    AddColourFrames<P>(Frames, Options);
    AddBottomRow();
    onClick(cmdNext, &frmWizard2::cmdNext_Click);
}

void frmWizard2::cmdNext_Click() {
    // A corner left without a colour counts as green.
    auto& p = pelm::PillarState;
    // True means green. With NW on "Brown" and NE on "Green", NWC becomes false and NEC becomes
    // true. The position fields are left for page 3.
    p.NWC = !optNWB->isChecked();
    p.NEC = !optNEB->isChecked();
    p.SWC = !optSWB->isChecked();
    p.SEC = !optSEB->isChecked();
    p.CTRC = !optCTRB->isChecked();
    plat::Show<frmWizard3>();
    Unload();
}
