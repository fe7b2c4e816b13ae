// What the four wizard pages share: the window, the bottom row and leaving a page, one page at a
// time, every visit starting afresh, every road storing the pillars again, the Tab order.
#include "wizard_test.h"

#include "platform/pictures/pictures.h"
#include "platform/taskbar.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

bool SamePicture(const QIcon& a, const QIcon& b) {
    // QIcon has no equality operator, so both icons are drawn at the same size and compared pixel
    // by pixel.
    return a.pixmap(32, 32).toImage() == b.pixmap(32, 32).toImage();
}

// What differs from page to page: the heading in Label1 and the font of the client area.
struct Page {
    int number;
    const char* title;
    const char* font;
    double points;
};

const Page Pages[] = {
    {1, "What color are the five Pillars?", "Tahoma", 8.25},
    {2, "Pull Lever C.  Now what color are the five Pillars?", "Tahoma", 8.25},
    {3, "In what position (up/down) are the 4 corner pillars?", "Tahoma", 8.25},
    {4, "A Pelm lever combo has been found!", "MS Sans Serif", 9.75},
};

// Runs each test below once per row of Pages; differences beyond the row are worked out from the
// page number.
class PageFrame : public WizardTest, public testing::WithParamInterface<Page> {};

TEST_P(PageFrame, WindowHasTheCaptionAloneAFixedBorderAndTheWizardIcon) {
    WizardPage* page = reach(GetParam().number);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->windowTitle(), "Pelm Lever Wizard");
    const Qt::WindowFlags flags = page->windowFlags();
    // Dialogs and tool windows also contain the Window bit, so the whole masked type is compared
    // rather than that bit alone.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);
    EXPECT_FALSE(plat::SkipsTaskbar(*page)) << "a taskbar button";
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    for (Qt::WindowType hint : {Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint,
                                Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint}) {
        EXPECT_FALSE(flags & hint) << hint;
    }
    EXPECT_EQ(page->geometry(), plat::PxRect(1965, 1815, 7185, 4770));
    // Equal minimum and maximum sizes leave the user nothing to resize.
    EXPECT_EQ(page->minimumSize(), page->maximumSize());
    EXPECT_TRUE(SamePicture(page->windowIcon(), plat::pictures::wizardIcon()));
    // Shows that the comparison can tell two icons apart, so the match above means something.
    EXPECT_FALSE(SamePicture(page->windowIcon(), plat::pictures::wrenchIcon()));
    EXPECT_EQ(page->client()->font().family(), GetParam().font);
    EXPECT_DOUBLE_EQ(page->client()->font().pointSizeF(), GetParam().points);
}

TEST_P(PageFrame, TitleAndBottomRow) {
    // Page 4 ends the wizard: its Next button reads "Finish" in bold and its Cancel is disabled.
    const bool last = GetParam().number == 4;
    WizardPage* page = reach(GetParam().number);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Label1->text(), GetParam().title);
    EXPECT_EQ(page->Label1->font().family(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(page->Label1->font().pointSizeF(), 12);
    EXPECT_TRUE(page->Label1->font().bold());
    EXPECT_EQ(page->cmdCancel->text(), "Cancel");
    EXPECT_EQ(page->cmdBack->text(), "<  Back");
    EXPECT_EQ(page->cmdNext->text(), last ? "Finish" : "Next  >");
    for (QPushButton* button : {page->cmdCancel, page->cmdBack, page->cmdNext}) {
        EXPECT_EQ(button->font().family(), "MS Sans Serif");
        EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 8.25);
        EXPECT_EQ(button->font().bold(), last && button == page->cmdNext);
        EXPECT_TRUE(button->isVisible());
    }
    EXPECT_EQ(page->cmdCancel->isEnabled(), !last);
    EXPECT_TRUE(page->cmdBack->isEnabled());
    EXPECT_TRUE(page->cmdNext->isEnabled());
    // Without a default or cancel button, Enter and Esc have no button to press; the next test
    // sends both keys.
    EXPECT_EQ(page->defaultButton(), nullptr);
    EXPECT_EQ(page->cancelButton(), nullptr);
}

TEST_P(PageFrame, EnterAndEscOffTheButtonsDoNothing) {
    WizardPage* page = reach(GetParam().number);
    ASSERT_NE(page, nullptr);
    // Focus off every button: on an option, or nowhere on page 4, which has none.
    if (auto* first = page->findChild<QRadioButton*>()) {
        first->setFocus();
    } else {
        page->cmdNext->clearFocus();
    }
    QTest::keyClick(page, Qt::Key_Return);
    QTest::keyClick(page, Qt::Key_Escape);
    settle();
    // One window, and still this page: neither key went forward, went back or closed it.
    EXPECT_EQ(plat::Windows::Count(), 1);
    EXPECT_TRUE(page->isVisible());
}

TEST_P(PageFrame, WindowManagersCloseIsRefused) {
    WizardPage* page = reach(GetParam().number);
    ASSERT_NE(page, nullptr);
    // close() returns false when the window refuses the close event. Settling afterwards lets a
    // deletion that was posted all the same show up in the counts.
    EXPECT_FALSE(page->close());
    settle();
    EXPECT_EQ(pagesOpen(), 1);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(lastClosedCount, 0);
}

// The suffix names the page in the test's name, for example
// Pages/PageFrame.TitleAndBottomRow/page3.
INSTANTIATE_TEST_SUITE_P(Pages, PageFrame, testing::ValuesIn(Pages), [](const auto& info) {
    return "page" + std::to_string(info.param.number);
});

struct Leave {
    int page;
    const char* button;
};

// The buttons that lead to the launcher. Page 4 lists cmdNext, its "Finish", in place of
// cmdCancel, which is disabled there and would fail the check in click().
const Leave Leaves[] = {
    {1, "cmdBack"}, {1, "cmdCancel"}, {2, "cmdBack"}, {2, "cmdCancel"},
    {3, "cmdBack"}, {3, "cmdCancel"}, {4, "cmdBack"}, {4, "cmdNext"},
};

std::string LeaveName(const testing::TestParamInfo<Leave>& info) {
    // Gives names such as "page1_cmdBack"; GoogleTest accepts only letters, digits and underscores
    // here.
    return "page" + std::to_string(info.param.page) + "_" + info.param.button;
}

class Leaving : public WizardTest, public testing::WithParamInterface<Leave> {
protected:
    // Makes a choice that leaving the page must not store. Page 3 offers positions, so it takes NE
    // "up"; pages 1 and 2 offer colours, so they take NE green; page 4 has no options and is left
    // as it is.
    void changeSomething(WizardPage* page) {
        const char* name = GetParam().page == 3 ? "optNEU" : "optNEG";
        if (GetParam().page < 4) {
            choose(option(page, name));
        }
    }
};

TEST_P(Leaving, OpensTheLauncherReadsTheFileAgainClosesThePageAndStoresNothing) {
    WizardPage* page = reach(GetParam().page);
    ASSERT_NE(page, nullptr);
    changeSomething(page);
    const pelm::Pillars before{true, false, false, true, true, false, true, false, false};
    // Set after the choice was made, so a difference at the end can only come from leaving. The
    // mix of true and false would reveal flags that were all cleared or all set.
    pelm::PillarState = before;
    // The fixture's file held zeros, so the levers can equal these masks only if the file is read
    // again on the way out.
    writeLevers({9, 8, 7, 6, 5, 4, 3, 2});
    click(control<QPushButton>(page, GetParam().button));
    settle();
    EXPECT_NE(open<frmIntro>(), nullptr);
    EXPECT_EQ(pagesOpen(), 0) << "no way back to an earlier page";
    EXPECT_EQ(plat::Windows::Count(), 1);
    EXPECT_EQ(pelm::PillarState, before);
    EXPECT_EQ(pelm::Levers, pelm::LeverTable({9, 8, 7, 6, 5, 4, 3, 2}));
    EXPECT_TRUE(messages.isEmpty());
    // Still zero, so the launcher opened before the page closed; the other order would leave a
    // moment without windows and count as the last one closing.
    EXPECT_EQ(lastClosedCount, 0);
}

TEST_P(Leaving, WithTheLeverFileGoneTheLaunchersLoadEndsTheProgram) {
    WizardPage* page = reach(GetParam().page);
    ASSERT_NE(page, nullptr);
    // Removed only once the page is open, so the load that fails is the launcher's.
    std::filesystem::remove(dir() / "pelmutil.dat");
    click(control<QPushButton>(page, GetParam().button));
    settle();
    // An ASSERT, because the next line reads messages[0] and must not run on an empty list.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("pelmutil.dat")) << messages[0].toStdString();
    EXPECT_EQ(endedWith, 1);
    // The fixture's end handler closes the windows, so neither the page nor the launcher stays.
    EXPECT_EQ(plat::Windows::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, Leaving, testing::ValuesIn(Leaves), LeaveName);

TEST_F(WizardTest, OnePageAtATimeAndNoLauncherUntilTheWizardIsLeft) {
    // Takes a plain QWidget pointer so that it fits each of the four page types. The window count
    // of 1 also rules out a window that is neither a page nor the launcher.
    const auto onlyPage = [this](QWidget* page) {
        EXPECT_NE(page, nullptr);
        EXPECT_EQ(pagesOpen(), 1);
        EXPECT_EQ(plat::Windows::Count(), 1);
        EXPECT_EQ(open<frmIntro>(), nullptr);
        EXPECT_EQ(lastClosedCount, 0);
    };
    frmWizard1* one = openWizard();
    onlyPage(one);
    // The "U" for NW leads through page 2; with every corner known, Next goes from page 1 straight
    // to page 3.
    chooseColours(one, "UGBGB");
    next(one);
    onlyPage(open<frmWizard2>());
    next(open<frmWizard2>());
    onlyPage(open<frmWizard3>());
    next(open<frmWizard3>());
    onlyPage(open<frmWizard4>());
    click(open<frmWizard4>()->cmdNext);
    settle();
    EXPECT_EQ(pagesOpen(), 0);
    EXPECT_NE(open<frmIntro>(), nullptr);
    EXPECT_EQ(lastClosedCount, 0);
}

TEST_F(WizardTest, BackThroughTheLauncherEveryPageStartsAfresh) {
    frmWizard3* three = toPage3("BGBGG");
    // Three corners are moved off "Down", so the check of page 3 further on would notice choices
    // that survived.
    choosePositions(three, "UUDU");
    click(three->cmdCancel);
    settle();
    frmIntro* intro = open<frmIntro>();
    ASSERT_NE(intro, nullptr);
    click(intro->cmdWizard);
    settle();
    frmWizard1* one = open<frmWizard1>();
    ASSERT_NE(one, nullptr);
    // Every corner must be back on "Unknown", although BGBGG was chosen on the first visit.
    for (QRadioButton* unknown : {one->optNW, one->optNE, one->optSW, one->optSE}) {
        EXPECT_TRUE(unknown->isChecked()) << unknown->objectName().toStdString();
    }
    EXPECT_TRUE(one->optCTRB->isChecked());
    for (plat::Shape* grey : {one->shpNW, one->shpNE, one->shpSW, one->shpSE, one->shpCTRB}) {
        EXPECT_TRUE(grey->isVisible()) << grey->objectName().toStdString();
    }
    // No corner is unknown, so page 3 comes next, without page 2.
    chooseColours(one, "GGGGB");
    next(one);
    three = open<frmWizard3>();
    ASSERT_NE(three, nullptr);
    for (QRadioButton* down : {three->optNWD, three->optNED, three->optSWD, three->optSED}) {
        EXPECT_TRUE(down->isChecked()) << down->objectName().toStdString();
    }
    // The squares for raised pillars must agree with the options: all down, so none is shown.
    for (QPushButton* raised : {three->cmdNWU, three->cmdNEU, three->cmdSWU, three->cmdSEU}) {
        EXPECT_FALSE(raised->isVisible()) << raised->objectName().toStdString();
    }
}

struct Refill {
    const char* what;
    const char* colours;   // page 1; with a corner "Unknown" page 2's "Next  >" at once
    const char* positions; // page 3
};

class EveryRoad : public WizardTest, public testing::WithParamInterface<Refill> {};

TEST_P(EveryRoad, StoresAllNineFlagsAgainBeforeTheSearch) {
    const Refill& r = GetParam();
    Colours stored = r.colours;
    // Works out what page 2 will store. For "UBUGG" the unknown NW and SW become G and the centre
    // turns from G to B, which gives "GBGGB".
    if (stored.find('U') != std::string::npos) {
        // Page 2 counts an unknown corner as green and arrives with the centre crossed.
        for (int i = 0; i < 4; ++i) {
            stored[i] = stored[i] == 'U' ? 'G' : stored[i];
        }
        stored[4] = stored[4] == 'B' ? 'G' : 'B';
    }
    pelm::Pillars want = Stored(stored, r.positions);
    const pelm::Pillars s = want;
    // Left over from an earlier road: every flag the other way.
    pelm::PillarState = {!s.NWC, !s.NWP, !s.NEC, !s.NEP, !s.SWC, !s.SWP, !s.SEC, !s.SEP, !s.CTRC};

    frmWizard1* one = openWizard();
    chooseColours(one, r.colours);
    next(one);
    // Null on the direct roads, where page 1 led straight to page 3.
    if (frmWizard2* two = open<frmWizard2>()) {
        next(two);
    }
    frmWizard3* three = open<frmWizard3>();
    ASSERT_NE(three, nullptr);
    choosePositions(three, r.positions);
    next(three);
    frmWizard4* four = open<frmWizard4>();
    ASSERT_NE(four, nullptr);
    // With the fixture's zero masks the search changes the pillars only by lever C.
    const std::string text = pelm::Solve(want, pelm::LeverTable{});
    // want has been through Solve() as well, so both sides show the pillars after the search, with
    // a pull of lever C included if there was one.
    EXPECT_EQ(pelm::PillarState, want);
    EXPECT_EQ(four->lblSolution->text().toStdString(), text);
}

// The two direct roads use opposite positions, UDDU and DUUD, so each corner is stored once up and
// once down; the third goes through page 2.
INSTANTIATE_TEST_SUITE_P(Roads, EveryRoad,
                         testing::Values(Refill{"directCentreBrown", "BGBGB", "UDDU"},
                                         Refill{"directCentreGreen", "GBBGG", "DUUD"},
                                         Refill{"pageTwo", "UBUGG", "UUDD"}),
                         [](const auto& info) { return std::string(info.param.what); });

// Where the focus is as the page opens, and where Tab takes it from there, by the name of the
// option's frame or of the button, each once, until it comes back round.
QStringList TabWalk(WizardPage* page) {
    QStringList walk;
    // The limit ends the walk even if Tab never comes back to a stop it has seen.
    for (int i = 0; i < 40; ++i) {
        QWidget* focus = page->focusWidget();
        if (!focus) {
            break;
        }
        auto* frame = qobject_cast<QGroupBox*>(focus->parentWidget());
        // An option counts as its frame, so the walk does not depend on which option of the group
        // is chosen.
        const QString stop = frame ? frame->objectName() : focus->objectName();
        // Staying in the same frame adds nothing. An earlier stop seen again means the round is
        // complete: after cmdNext the focus returns to Frame1 and the walk ends.
        if (walk.isEmpty() || walk.back() != stop) {
            if (walk.contains(stop)) {
                break;
            }
            walk << stop;
        }
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return walk;
}

TEST_F(WizardTest, FocusStartsOnTheOptionsAndTabEndsWithCancelBackNext) {
    const QStringList colourOrder{"Frame1", "Frame2",    "Frame3",  "Frame4",
                                  "Frame5", "cmdCancel", "cmdBack", "cmdNext"};
    frmWizard1* one = openWizard();
    settle(); // the page becomes the active window
    EXPECT_EQ(TabWalk(one), colourOrder);
    next(one);
    frmWizard2* two = open<frmWizard2>();
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(TabWalk(two), colourOrder);
    // Back leaves the wizard for the launcher, so page 2 is no longer open when toPage3() is
    // called.
    click(two->cmdBack);
    settle();
    frmWizard3* three = toPage3("BBBBB");
    ASSERT_NE(three, nullptr);
    // Frame2, the centre's group, is missing because page 3 asks about the corners only.
    EXPECT_EQ(TabWalk(three), (QStringList{"Frame1", "Frame3", "Frame4", "Frame5", "cmdCancel",
                                           "cmdBack", "cmdNext"}));
}

// Which option of the page is chosen and which square is shown, by name.
std::map<QString, bool> ScreenState(WizardPage* page) {
    // Options and squares are separate controls, so both are recorded; a key that changed one
    // without the other still makes two maps differ.
    std::map<QString, bool> state;
    for (QRadioButton* option : page->findChildren<QRadioButton*>()) {
        state[option->objectName()] = option->isChecked();
    }
    for (QWidget* square : page->findChildren<plat::Shape*>()) {
        state[square->objectName()] = square->isVisible();
    }
    return state;
}

bool GroupHasAChoice(const QRadioButton* option) {
    // The options of a group share one parent widget, so searching that parent finds the option
    // itself and its neighbours.
    const auto options = option->parentWidget()->findChildren<QRadioButton*>();
    return std::any_of(options.begin(), options.end(),
                       [](const QRadioButton* o) { return o->isChecked(); });
}

// A page whose choices are not all the first options, and where Tab lands in each group.
struct TabStops {
    const char* what;
    int page;                // 1 to 3
    Colours colours;         // chosen on page 1
    QStringList chosenStops; // the group stops, in Tab order
};

class GroupTabStops : public WizardTest, public testing::WithParamInterface<TabStops> {
protected:
    WizardPage* openPage() {
        const TabStops& p = GetParam();
        if (p.page == 1) {
            frmWizard1* one = openWizard();
            chooseColours(one, p.colours);
            return one;
        }
        // The two calls return different page types, and the conditional needs a common one;
        // casting the first to the base lets the second convert.
        return p.page == 2 ? static_cast<WizardPage*>(toPage2(p.colours)) : toPage3(p.colours);
    }
};

TEST_P(GroupTabStops, TabAndShiftTabLandOnEachGroupsChosenOption) {
    WizardPage* page = openPage();
    ASSERT_NE(page, nullptr);
    settle();
    const QStringList row{"cmdCancel", "cmdBack", "cmdNext"};
    const QStringList& stops = GetParam().chosenStops;
    // Starting on the last button makes the first Tab wrap round to the first group.
    page->cmdNext->setFocus();
    // Page 1 has five groups, so eight presses visit them and the three buttons and end on
    // cmdNext, where they began.
    EXPECT_EQ(tabs(page, stops.size() + 3), stops + row);
    // cmdNext is left out before reversing because the focus starts there: Shift+Tab gives
    // cmdBack, cmdCancel, then the groups from last to first, and reaches cmdNext with the final
    // press.
    QStringList backwards = stops + QStringList{"cmdCancel", "cmdBack"};
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(tabs(page, stops.size() + 3, true), backwards << "cmdNext");
}

TEST_P(GroupTabStops, SpaceWhereTabLandsChangesNoChoice) {
    WizardPage* page = openPage();
    ASSERT_NE(page, nullptr);
    settle();
    const auto before = ScreenState(page);
    page->cmdNext->setFocus();
    for (qsizetype i = 0; i < GetParam().chosenStops.size(); ++i) {
        tabs(page, 1);
        auto* option = qobject_cast<QRadioButton*>(page->focusWidget());
        ASSERT_NE(option, nullptr);
        // In a group without a choice Space would rightly choose the option, so it is pressed only
        // where an option is already chosen.
        if (GroupHasAChoice(option)) {
            QTest::keyClick(option, Qt::Key_Space);
        }
    }
    EXPECT_EQ(ScreenState(page), before);
}

// On page 2 the NE and SE groups have no choice, so their stops, optNEB and optSEB, are simply the
// first options.
INSTANTIATE_TEST_SUITE_P(
    Pages, GroupTabStops,
    testing::Values(
        // NW green, NE brown, SW unknown, SE green, centre green.
        TabStops{"pageOne", 1, "GBUGG", {"optNWG", "optCTRG", "optNEB", "optSW", "optSEG"}},
        // Page 1's NE and SE unknown: no choice there; the centre swapped to green.
        TabStops{"pageTwo", 2, "GUGUB", {"optNWG", "optCTRG", "optNEB", "optSWG", "optSEB"}},
        // As it opens: every corner "Down", the second option of its group.
        TabStops{"pageThree", 3, "BBBBB", {"optNWD", "optNED", "optSWD", "optSED"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(WizardTest, ArrowKeysMoveTheChoiceWithinAGroup) {
    frmWizard3* three = toPage3("BBBBB");
    ASSERT_NE(three, nullptr);
    settle();
    three->cmdNext->setFocus();
    ASSERT_EQ(tabs(three, 1), QStringList{"optNWD"});
    // optNWD is the second option of its group, so Up moves to optNWU. The choice moves with the
    // focus, and the raised square replaces the lowered one.
    QTest::keyClick(three->focusWidget(), Qt::Key_Up);
    EXPECT_EQ(three->focusWidget(), three->optNWU);
    EXPECT_TRUE(three->optNWU->isChecked());
    EXPECT_TRUE(three->cmdNWU->isVisible());
    EXPECT_FALSE(three->shpNWD->isVisible());
    EXPECT_EQ(tabs(three, 1), QStringList{"optNED"});
    // Shift+Tab returns to the option chosen by the arrow key, not to the one Tab first landed on.
    EXPECT_EQ(tabs(three, 1, true), QStringList{"optNWU"}) << "back to the new choice";
    QTest::keyClick(three->focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(three->optNWD->isChecked());
    EXPECT_EQ(tabs(three, 1), QStringList{"optNED"});
    EXPECT_EQ(tabs(three, 1, true), QStringList{"optNWD"});
}

TEST_F(WizardTest, AGroupWithNoChoiceTakesTheFocusOnItsFirstOption) {
    frmWizard2* two = toPage2("GUGUB"); // NE has neither colour chosen on page 2
    ASSERT_NE(two, nullptr);
    settle();
    two->optNWG->setFocus();
    // Two presses from NW: the first stops at the centre, the second enters NE, which has no
    // choice.
    ASSERT_EQ(tabs(two, 2), (QStringList{"optCTRG", "optNEB"}));
    QTest::keyClick(two->focusWidget(), Qt::Key_Down);
    EXPECT_EQ(two->focusWidget(), two->optNEG) << "the arrow moves within the group";
    EXPECT_FALSE(two->optNEB->isChecked() || two->optNEG->isChecked()) << "and chooses nothing";
    EXPECT_EQ(tabs(two, 1), QStringList{"optSWG"});
    // The focus had moved on to optNEG, but the group still has no choice, so coming back lands on
    // its first option again.
    EXPECT_EQ(tabs(two, 1, true), QStringList{"optNEB"});
}

} // namespace
