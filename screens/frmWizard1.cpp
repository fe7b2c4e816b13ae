/*
 * Asks for the colour of each pillar and decides which page follows. If any corner is still
 * "Unknown", the answers are carried over to page 2, where the user completes them after pulling
 * lever C. Otherwise the colours go into the shared pelm::PillarState and page 3 asks for the
 * positions. In both cases this page unloads itself last, after its controls have been read.
 */
#include "screens/frmWizard1.h"

#include "model/pelm.h"
#include "screens/frmWizard2.h"
#include "screens/frmWizard3.h"

#include <QRadioButton>

namespace {

using plat::Ctl;
using plat::SansSerif825;

// Frame1 NW, Frame2 centre, Frame3 NE, Frame4 SW, Frame5 SE: also the Tab order.
const Ctl Frames[] = {
    {"Frame1", "Color", 960, 1080, 1335, 1095, SansSerif825},
    {"Frame2", "Color", 3480, 2040, 1215, 855},
    {"Frame3", "Color", 5640, 1080, 1335, 1095, SansSerif825},
    {"Frame4", "Color", 960, 2880, 1335, 1095, SansSerif825},
    {"Frame5", "Color", 5640, 2880, 1335, 1095, SansSerif825},
};

using P = frmWizard1;

using Option = ColourOption<P>;

// The leading number is the index into Frames, so the two tables must keep the same order. The
// flag marks the option chosen at first: "Unknown" for each corner and "Brown" for the centre,
// which has no "Unknown".
const Option Options[] = {
    {0, {"optNW", "Unknown", 120, 240, 1095, 255}, true, &P::optNW, &P::optNW_Click},
    {0, {"optNWB", "Brown", 120, 480, 855, 255}, false, &P::optNWB, &P::optNWB_Click},
    {0, {"optNWG", "Green", 120, 720, 855, 255}, false, &P::optNWG, &P::optNWG_Click},
    {1, {"optCTRB", "Brown", 120, 240, 855, 255}, true, &P::optCTRB, &P::optCTRB_Click},
    {1, {"optCTRG", "Green", 120, 480, 855, 255}, false, &P::optCTRG, &P::optCTRG_Click},
    {2, {"optNE", "Unknown", 120, 240, 1095, 255}, true, &P::optNE, &P::optNE_Click},
    {2, {"optNEB", "Brown", 120, 480, 855, 255}, false, &P::optNEB, &P::optNEB_Click},
    {2, {"optNEG", "Green", 120, 720, 855, 255}, false, &P::optNEG, &P::optNEG_Click},
    {3, {"optSW", "Unknown", 120, 240, 1095, 255}, true, &P::optSW, &P::optSW_Click},
    {3, {"optSWB", "Brown", 120, 480, 855, 255}, false, &P::optSWB, &P::optSWB_Click},
    {3, {"optSWG", "Green", 120, 720, 855, 255}, false, &P::optSWG, &P::optSWG_Click},
    {4, {"optSE", "Unknown", 120, 240, 1095, 255}, true, &P::optSE, &P::optSE_Click},
    {4, {"optSEB", "Brown", 120, 480, 855, 255}, false, &P::optSEB, &P::optSEB_Click},
    {4, {"optSEG", "Green", 120, 720, 855, 255}, false, &P::optSEG, &P::optSEG_Click},
};

// Page 2 takes page 1's choices, the centre crossed: first the options, then the squares, so
// the squares end as written here whatever page 2's option handlers did on the way.
struct OptionCopy {
    QRadioButton* ColourPage::*to;
    QRadioButton* ColourPage::*from;
};

// The crossed pair turns the centre over: "Brown" on page 1 arrives as "Green" on page 2, and the
// reverse. The corners are copied straight across.
const OptionCopy OptionCopies[] = {
    {&ColourPage::optCTRB, &ColourPage::optCTRG}, {&ColourPage::optCTRG, &ColourPage::optCTRB},
    {&ColourPage::optNWB, &ColourPage::optNWB},   {&ColourPage::optNWG, &ColourPage::optNWG},
    {&ColourPage::optNEB, &ColourPage::optNEB},   {&ColourPage::optNEG, &ColourPage::optNEG},
    {&ColourPage::optSWB, &ColourPage::optSWB},   {&ColourPage::optSWG, &ColourPage::optSWG},
    {&ColourPage::optSEB, &ColourPage::optSEB},   {&ColourPage::optSEG, &ColourPage::optSEG},
};

struct SquareCopy {
    plat::Shape* ColourPage::*to;
    plat::Shape* ColourPage::*from;
};

// The centre is crossed here as well, so that its square agrees with its option. The corners
// include their grey squares, so an unknown corner is still grey on page 2.
const SquareCopy SquareCopies[] = {
    {&ColourPage::shpCTRB, &ColourPage::shpCTRG}, {&ColourPage::shpCTRG, &ColourPage::shpCTRB},
    {&ColourPage::shpNW, &ColourPage::shpNW},     {&ColourPage::shpNWB, &ColourPage::shpNWB},
    {&ColourPage::shpNWG, &ColourPage::shpNWG},   {&ColourPage::shpNE, &ColourPage::shpNE},
    {&ColourPage::shpNEB, &ColourPage::shpNEB},   {&ColourPage::shpNEG, &ColourPage::shpNEG},
    {&ColourPage::shpSW, &ColourPage::shpSW},     {&ColourPage::shpSWB, &ColourPage::shpSWB},
    {&ColourPage::shpSWG, &ColourPage::shpSWG},   {&ColourPage::shpSE, &ColourPage::shpSE},
    {&ColourPage::shpSEB, &ColourPage::shpSEB},   {&ColourPage::shpSEG, &ColourPage::shpSEG},
};

} // namespace

frmWizard1::frmWizard1() : ColourPage("What color are the five Pillars?", 4575, 0) {
    // The template argument is this class, because its option table points to members declared
    // here as well as to inherited ones.
    AddColourFrames<P>(Frames, Options);
    AddBottomRow();
    onClick(cmdNext, &frmWizard1::cmdNext_Click);
}

void frmWizard1::cmdNext_Click() {
    // The centre is not tested, since one of its two colours is always chosen.
    if (optNW->isChecked() || optNE->isChecked() || optSW->isChecked() || optSE->isChecked()) {
        // A corner is unknown: the user pulls lever C and answers again on page 2.
        frmWizard2& next = plat::Show<frmWizard2>();
        // An unknown corner has neither colour chosen, so both copies are false and page 2 shows
        // that corner with no choice made.
        for (const OptionCopy& c : OptionCopies) {
            plat::SetOption(next.*c.to, (this->*c.from)->isChecked());
        }
        // isHidden reports whether the square itself was hidden. isVisible would also depend on
        // whether the window around it is on the screen.
        for (const SquareCopy& c : SquareCopies) {
            (next.*c.to)->setVisible(!(this->*c.from)->isHidden());
        }
    } else {
        // No corner is unknown in this branch, so "not brown" can only mean green. Only the
        // colours are written; the positions come from page 3.
        auto& p = pelm::PillarState;
        p.NWC = !optNWB->isChecked();
        p.NEC = !optNEB->isChecked();
        p.SWC = !optSWB->isChecked();
        p.SEC = !optSEB->isChecked();
        p.CTRC = !optCTRB->isChecked();
        plat::Show<frmWizard3>();
    }
    Unload();
}

// An "Unknown" corner shows its grey square only.
void frmWizard1::optNW_Click() {
    // The last argument is the one square of the three that stays visible.
    ShowOnly({shpNW, shpNWB, shpNWG}, shpNW);
}
void frmWizard1::optNE_Click() {
    ShowOnly({shpNE, shpNEB, shpNEG}, shpNE);
}
void frmWizard1::optSW_Click() {
    ShowOnly({shpSW, shpSWB, shpSWG}, shpSW);
}
void frmWizard1::optSE_Click() {
    ShowOnly({shpSE, shpSEB, shpSEG}, shpSE);
}
