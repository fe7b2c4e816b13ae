// The Classic window as a user drives it: the options, the squares, the solve, the advice box
// and the menus.
#include "support/text.h"
#include "support/window_test.h"

#include "levers/frmLevers.h"
#include "platform/controls.h"
#include "platform/taskbar.h"
#include "platform/twips.h"
#include "screens/frmAbout.h"
#include "screens/frmIntro.h"
#include "screens/frmPelm.h"
#include "screens/frmUnknown.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Lever 5 turns every corner pillar that is up green: the reset room then needs "C5".
constexpr std::array<std::int16_t, 8> GreenLever5{0, 0, 0, 0, 240, 0, 0, 0};
// The same mask moved to index 2, which is lever 3, so the reset room is solved by "C3" instead of
// "C5". Having two tables with different answers shows which one a solve really used.
constexpr std::array<std::int16_t, 8> GreenLever3{0, 0, 240, 0, 0, 0, 0, 0};

// Name parts from which the tests build control names: "NW" gives optNWBrown, optNWGreen, shpNW
// and shpNWG. CTR has no Up and Down options, so loops that touch positions must skip it.
const char* const Pillars[] = {"NW", "NE", "CTR", "SW", "SE"};

class ClassicTest : public WindowTest {
protected:
    // The base set-up must come first: opening this window reads pelmutil.dat, and without that
    // file it would not show. Tests that call writeLevers do so after this load, so they rely on
    // the solve reading the file again.
    void SetUp() override {
        WindowTest::SetUp();
        classic = &plat::Show<frmPelm>();
    }
    QRadioButton* option(const std::string& name) {
        return control<QRadioButton>(classic, name.c_str());
    }
    plat::Shape* square(const std::string& name) {
        return control<plat::Shape>(classic, name.c_str());
    }
    // Clicks the solve button and reads the label at once, without settling, so the sequence must
    // be in place when the click returns. The test for a missing lever file clicks the button
    // itself, because no window is left open after that solve.
    QString solve() {
        click(classic->cmdSolution);
        return classic->lblSolution->text();
    }
    // Visibility of every square, by name.
    std::map<std::string, bool> squaresShown() {
        // Holds ten entries, a brown and a green square for each of the five pillars. Two such
        // maps can be compared with == to prove that nothing on the plan changed between two
        // moments.
        std::map<std::string, bool> shown;
        for (const char* p : Pillars) {
            shown[std::string("shp") + p] = square(std::string("shp") + p)->isVisible();
            shown[std::string("shp") + p + "G"] = square(std::string("shp") + p + "G")->isVisible();
        }
        return shown;
    }
    frmPelm* classic = nullptr;
};

TEST_F(ClassicTest, OpensWithBrownAndDownChosenAndBrownSquaresShown) {
    EXPECT_EQ(classic->windowTitle(), "Pelm Lever Utility \"Classic\"");
    for (const char* p : Pillars) {
        const std::string pillar(p);
        EXPECT_TRUE(option("opt" + pillar + "Brown")->isChecked()) << p;
        EXPECT_FALSE(option("opt" + pillar + "Green")->isChecked()) << p;
        EXPECT_TRUE(square("shp" + pillar)->isVisible()) << p;
        EXPECT_FALSE(square("shp" + pillar + "G")->isVisible()) << p;
        EXPECT_EQ(square("shp" + pillar)->fill(), QColor(128, 64, 0)) << p;
        EXPECT_EQ(square("shp" + pillar + "G")->fill(), QColor(0, 128, 0)) << p;
        // Both squares of a pillar lie on the same spot, so the colour the user sees depends on
        // which of the two is visible. The tests therefore check the pair, one shown and the other
        // hidden.
        EXPECT_EQ(square("shp" + pillar)->geometry(), square("shp" + pillar + "G")->geometry());
        if (pillar != "CTR") {
            EXPECT_TRUE(option("opt" + pillar + "Down")->isChecked()) << p;
            EXPECT_FALSE(option("opt" + pillar + "Up")->isChecked()) << p;
        }
    }
    EXPECT_FALSE(classic->chkUnknown->isChecked());
    EXPECT_FALSE(classic->lblSolution->isVisible());
    // The label already holds a sequence while it is hidden. Text alone therefore does not prove
    // that a solve took place, which is why tests also look at its visibility.
    EXPECT_EQ(classic->lblSolution->text(), "C412367");
}

TEST_F(ClassicTest, ShowsItsCaptionsExactly) {
    std::vector<std::pair<std::string, QString>> captions = {
        {"fraPillar", "The Pillars of 'A Sunken Hall'"},
        {"Label11", "Select the color and position of each of the 5 pillars and then click on the "
                    "button below to display the solution."},
        {"cmdSolution", "CLICK HERE FOR THE PELM LEVER SOLUTION"},
        {"FraSolution", "Pull the levers in this order:"},
        {"cmdExit", "EXIT"},
        {"chkUnknown", "I can't determine the color of all the pillars!"},
        {"Label16", "NW Pillar"},
        {"Label13", "NE Pillar"},
        {"Label15", "Center Pillar"},
        {"Label17", "SW Pillar"},
        {"Label14", "SE Pillar"},
        {"Label1", "Book"},
        {"Label2", "C"},
        {"Label12", "N"},
    };
    // The lever numbers of the plan: 1 to 4 in Label3 to Label6, 5 to 8 in Label7 to Label10.
    for (int lever = 1; lever <= 8; ++lever) {
        captions.emplace_back("Label" + std::to_string(lever + 2), QString::number(lever));
    }
    for (const char* p : Pillars) {
        const std::string pillar(p);
        captions.emplace_back("fra" + pillar + "C", "Color");
        captions.emplace_back("opt" + pillar + "Brown", "Brown");
        captions.emplace_back("opt" + pillar + "Green", "Green");
        if (pillar != "CTR") {
            captions.emplace_back("fra" + pillar + "P", "Position");
            captions.emplace_back("opt" + pillar + "Down", "Down");
            captions.emplace_back("opt" + pillar + "Up", "Up");
        }
    }
    for (const auto& [name, caption] : captions) {
        // Looks the control up by name without a type, because the list mixes labels, frames and
        // buttons. The caption is then read according to what the control turns out to be.
        QWidget* w = control(classic, name.c_str());
        ASSERT_NE(w, nullptr);
        QString shown;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            shown = label->text();
        } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
            shown = frame->title();
        } else {
            // What is neither a label nor a frame is taken to be a button. QAbstractButton covers
            // the push buttons, the check box and the radio buttons alike, so an entry of another
            // kind must not be added without a branch of its own.
            shown = qobject_cast<QAbstractButton*>(w)->text();
        }
        EXPECT_EQ(shown, caption) << name;
        EXPECT_TRUE(w->isVisible()) << name;
    }
}

TEST_F(ClassicTest, SolveRightAfterOpeningShowsTheResetRoom) {
    writeLevers(GreenLever5);
    EXPECT_EQ(solve(), "C5");
    EXPECT_TRUE(classic->lblSolution->isVisible());
    // Value-initialised pillars have all flags false, which stands for brown and down, the same
    // state as the options on opening. Solve changes the pillars it is given, so this object no
    // longer describes the reset room after the call.
    pelm::Pillars reset{};
    EXPECT_EQ(classic->lblSolution->text().toStdString(),
              pelm::Solve(reset, pelm::LeverTable(GreenLever5)));
}

TEST_F(ClassicTest, TwoSolvesInARowShowTheSameSequence) {
    writeLevers(GreenLever5);
    EXPECT_EQ(solve(), "C5");
    // The search alters the stored pillars. If the window did not store the options again before
    // the second search, that search would start from the state the first one left behind.
    EXPECT_EQ(solve(), "C5") << "each solve stores the pillars afresh";
}

TEST_F(ClassicTest, LeversSavedBetweenSolvesTakeEffectAtTheNextSolve) {
    writeLevers(GreenLever5);
    EXPECT_EQ(solve(), "C5");
    // Written while the window stays open, so "C3" can come only from reading the file again
    // during the solve. The table in memory is compared as well, to show that the solve replaced
    // it.
    writeLevers(GreenLever3);
    EXPECT_EQ(solve(), "C3");
    EXPECT_EQ(pelm::Levers, pelm::LeverTable(GreenLever3));
}

TEST_F(ClassicTest, NoSequenceShowsWhatTheSearchGives) {
    // All masks are zero, so no lever changes a pillar. The expected text is computed by calling
    // Solve with the same input rather than spelled out, which keeps the test valid if the wording
    // for a failed search changes.
    writeLevers({});
    pelm::Pillars reset{};
    EXPECT_EQ(solve().toStdString(), pelm::Solve(reset, pelm::LeverTable{}));
}

// One case: the clicks to make and the flags the window should have stored before the search ran.
// "what" becomes part of the test name, so it must be unique in the list and use only characters
// that googletest accepts in names.
struct Choices {
    const char* what;
    std::vector<const char*> options; // chosen by clicks, in this order
    pelm::Pillars stored;
};

// SetUp from ClassicTest runs for each parameter, so each case starts with brown and down chosen
// and no clicks left over from another case.
class ClassicStore : public ClassicTest, public testing::WithParamInterface<Choices> {};

// With no lever doing anything the search leaves the pillars as stored, lever C aside, so the
// state after the solve shows exactly which flags the window stored.
TEST_P(ClassicStore, SolveStoresEveryFlagFromTheOptions) {
    const Choices& c = GetParam();
    writeLevers({});
    for (const char* name : c.options) {
        click(option(name));
    }
    pelm::Pillars expected = c.stored;
    // Solve works on the pillars in place, so "expected" now holds the state after the search,
    // including the effect of lever C. That makes it comparable with PillarState, which went
    // through the same search inside the window.
    const std::string text = pelm::Solve(expected, pelm::LeverTable{});
    EXPECT_EQ(solve().toStdString(), text);
    EXPECT_EQ(pelm::PillarState, expected);
}

// Builds pillars with a single flag set, chosen through a pointer to member.
// With(&pelm::Pillars::NWC) gives a green north-west pillar and leaves the other eight flags
// false. Flags ending in P mean up and those ending in C mean green.
pelm::Pillars With(bool pelm::Pillars::*flag) {
    pelm::Pillars p{};
    p.*flag = true;
    return p;
}

// The single-flag cases catch an option wired to the wrong flag, which the "everything" case could
// not notice. UpThenDown and GreenThenBrown end on the opening choice and so expect no flag,
// showing that the last click decides. In goalAfterC the corners are green but still down.
INSTANTIATE_TEST_SUITE_P(
    Options, ClassicStore,
    testing::Values(Choices{"none", {}, {}},
                    Choices{"NWUp", {"optNWUp"}, With(&pelm::Pillars::NWP)},
                    Choices{"NEUp", {"optNEUp"}, With(&pelm::Pillars::NEP)},
                    Choices{"SWUp", {"optSWUp"}, With(&pelm::Pillars::SWP)},
                    Choices{"SEUp", {"optSEUp"}, With(&pelm::Pillars::SEP)},
                    Choices{"NWGreen", {"optNWGreen"}, With(&pelm::Pillars::NWC)},
                    Choices{"NEGreen", {"optNEGreen"}, With(&pelm::Pillars::NEC)},
                    Choices{"SWGreen", {"optSWGreen"}, With(&pelm::Pillars::SWC)},
                    Choices{"SEGreen", {"optSEGreen"}, With(&pelm::Pillars::SEC)},
                    Choices{"CTRGreen", {"optCTRGreen"}, With(&pelm::Pillars::CTRC)},
                    Choices{"UpThenDown", {"optNEUp", "optNEDown"}, {}},
                    Choices{"GreenThenBrown", {"optSEGreen", "optSEBrown"}, {}},
                    Choices{"everything",
                            {"optNWUp", "optNEUp", "optSWUp", "optSEUp", "optNWGreen", "optNEGreen",
                             "optSWGreen", "optSEGreen", "optCTRGreen"},
                            {true, true, true, true, true, true, true, true, true}},
                    Choices{"goalAfterC",
                            {"optNWGreen", "optNEGreen", "optSWGreen", "optSEGreen"},
                            {.NWC = true, .NEC = true, .SWC = true, .SEC = true}}),
    [](const auto& info) { return std::string(info.param.what); });

// A series of colour clicks and the square that must be visible at its end. The same series is
// applied to each pillar in turn.
struct ColourClicks {
    const char* what;
    std::vector<const char*> colours; // "Brown" or "Green", clicked in this order
    bool greenShown;
};

class ClassicSquares : public ClassicTest, public testing::WithParamInterface<ColourClicks> {};

TEST_P(ClassicSquares, ExactlyTheChosenColoursSquareShowsAndOtherPillarsKeepTheirs) {
    const ColourClicks& c = GetParam();
    for (const char* p : Pillars) {
        const std::string pillar(p);
        for (const char* colour : c.colours) {
            click(option("opt" + pillar + colour));
        }
        EXPECT_EQ(square("shp" + pillar + "G")->isVisible(), c.greenShown) << p;
        EXPECT_EQ(square("shp" + pillar)->isVisible(), !c.greenShown) << p;
        // The other four pillars must still show brown. This holds only because each pass puts its
        // own pillar back to brown before the next one starts.
        for (const char* other : Pillars) {
            if (std::string(other) != pillar) {
                EXPECT_TRUE(square(std::string("shp") + other)->isVisible()) << other;
                EXPECT_FALSE(square(std::string("shp") + other + "G")->isVisible()) << other;
            }
        }
        // Back to brown before the next pillar so the others stay untouched.
        click(option("opt" + pillar + "Brown"));
    }
}

// The last click decides the result: Green then Brown ends with the brown square. GreenTwice
// covers a click on an option that is already chosen, which must neither clear it nor hide its
// square.
INSTANTIATE_TEST_SUITE_P(Clicks, ClassicSquares,
                         testing::Values(ColourClicks{"Green", {"Green"}, true},
                                         ColourClicks{"BrownAgain", {"Brown"}, false},
                                         ColourClicks{"GreenThenBrown", {"Green", "Brown"}, false},
                                         ColourClicks{"GreenTwice", {"Green", "Green"}, true},
                                         ColourClicks{"BrownGreenBrownGreen",
                                                      {"Brown", "Green", "Brown", "Green"},
                                                      true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ClassicTest, ColourChosenByCodeAlsoMovesTheSquares) {
    // Sets the option without a mouse click, so the squares have to follow the change of the
    // option itself and not a click handler.
    plat::SetOption(classic->optCTRGreen, true);
    EXPECT_TRUE(classic->shpCTRG->isVisible());
    EXPECT_FALSE(classic->shpCTR->isVisible());
}

TEST_F(ClassicTest, PositionOptionsChangeNothingOnScreen) {
    writeLevers(GreenLever5);
    solve();
    // The snapshot is taken after a solve, so the loop also covers the solution label: moving a
    // pillar up or down must neither alter a square nor touch the sequence on show.
    const auto before = squaresShown();
    for (const char* p : {"NW", "NE", "SW", "SE"}) {
        click(option(std::string("opt") + p + "Up"));
        EXPECT_EQ(squaresShown(), before) << p;
        EXPECT_EQ(classic->lblSolution->text(), "C5");
        click(option(std::string("opt") + p + "Down"));
        EXPECT_EQ(squaresShown(), before) << p;
    }
    EXPECT_TRUE(classic->lblSolution->isVisible());
    EXPECT_EQ(plat::Windows::Count(), 1);
}

TEST_F(ClassicTest, SolutionStaysHiddenUntilTheFirstSolveThenKeepsTheLastSequence) {
    writeLevers(GreenLever5);
    click(classic->optNWGreen);
    click(classic->optNWUp);
    EXPECT_FALSE(classic->lblSolution->isVisible());
    // Going back to brown and down restores the reset room, which is why the solve below can
    // expect "C5". The earlier clicks serve to show that choosing options does not reveal the
    // label.
    click(classic->optNWBrown);
    click(classic->optNWDown);
    EXPECT_EQ(solve(), "C5");
    click(classic->optCTRGreen);
    click(classic->optNEUp);
    EXPECT_TRUE(classic->lblSolution->isVisible());
    // The sequence now belongs to older choices than those on screen. It stays as it was until the
    // next solve.
    EXPECT_EQ(classic->lblSolution->text(), "C5");
}

TEST_F(ClassicTest, MissingLeverFileAtSolveEndsTheProgramWithItsMessage) {
    // The file was there when SetUp opened the window, so the failure can arise only in the read
    // made by the solve.
    std::filesystem::remove(dir() / "pelmutil.dat");
    click(classic->cmdSolution);
    // An assertion rather than an expectation, because the next line indexes the list and needs
    // that entry to exist.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("pelmutil.dat was not found")) << messages[0].toStdString();
    EXPECT_EQ(endedWith, 1);
    EXPECT_EQ(plat::Windows::Count(), 0);
}

TEST_F(ClassicTest, TickingUnknownOpensTheAdviceWindowAndUntickingDoesNothing) {
    click(classic->chkUnknown);
    frmUnknown* advice = plat::Windows::Find<frmUnknown>();
    ASSERT_NE(advice, nullptr);
    EXPECT_TRUE(advice->isVisible());
    click(advice->cmdExit);
    // Closing needs the event loop to run before Find can report the window as gone. Opening needs
    // no such wait, as the check right after the tick shows.
    settle();
    EXPECT_EQ(plat::Windows::Find<frmUnknown>(), nullptr);
    EXPECT_TRUE(classic->chkUnknown->isChecked()) << "OK leaves the box ticked";
    click(classic->chkUnknown); // untick
    EXPECT_FALSE(classic->chkUnknown->isChecked());
    EXPECT_EQ(plat::Windows::Find<frmUnknown>(), nullptr);
    click(classic->chkUnknown); // tick again
    EXPECT_NE(plat::Windows::Find<frmUnknown>(), nullptr);
}

TEST_F(ClassicTest, RetickWhileTheAdviceWindowIsOpenBringsTheSameOneForward) {
    click(classic->chkUnknown);
    frmUnknown* advice = plat::Windows::Find<frmUnknown>();
    ASSERT_NE(advice, nullptr);
    // This click clears the tick. The advice window must survive it, so the next tick meets a
    // window that is still open and has to reuse it.
    click(classic->chkUnknown);
    EXPECT_EQ(plat::Windows::Find<frmUnknown>(), advice) << "untick leaves it open";
    click(classic->chkUnknown);
    EXPECT_EQ(plat::Windows::Find<frmUnknown>(), advice);
    EXPECT_TRUE(advice->isVisible());
    // The classic window and one advice window. A count of 3 would mean that the second tick had
    // opened another.
    EXPECT_EQ(plat::Windows::Count(), 2);
}

TEST_F(ClassicTest, ClosingTheClassicWindowLeavesTheAdviceWindowOpen) {
    click(classic->chkUnknown);
    click(classic->cmdExit);
    settle();
    EXPECT_EQ(plat::Windows::Find<frmPelm>(), nullptr);
    frmUnknown* advice = plat::Windows::Find<frmUnknown>();
    ASSERT_NE(advice, nullptr);
    // The advice window keeps the program alive after the window that opened it has gone. The
    // count rises to 1 only when the advice window is closed too.
    EXPECT_EQ(lastClosedCount, 0);
    click(advice->cmdExit);
    settle();
    EXPECT_EQ(lastClosedCount, 1);
}

TEST_F(ClassicTest, ExitButtonFileMenuAndCloseBoxCloseWithoutTheLauncher) {
    for (int way = 0; way < 3; ++way) {
        // On the first pass the window from SetUp is still open, and Show has to hand back that
        // one, since no classic window may remain after the close. Later passes open a new one. As
        // it is the sole window each time, each pass adds one last close.
        frmPelm& window = plat::Show<frmPelm>();
        if (way == 0) {
            click(window.cmdExit);
        } else if (way == 1) {
            // The caption is given with its ampersand, the mark Qt uses for the underlined access
            // letter.
            chooseMenu(&window, "File", "E&xit");
        } else {
            window.close();
        }
        settle();
        EXPECT_EQ(plat::Windows::Find<frmPelm>(), nullptr) << way;
        EXPECT_EQ(plat::Windows::Find<frmIntro>(), nullptr) << way;
        EXPECT_EQ(lastClosedCount, way + 1);
    }
}

TEST_F(ClassicTest, EditMenuOpensTheLeverWindowAndHelpMenuTheAboutBox) {
    chooseMenu(classic, "Edit", "Change &Lever Definitions");
    EXPECT_NE(plat::Windows::Find<frmLevers>(), nullptr);
    chooseMenu(classic, "Help", "About");
    EXPECT_NE(plat::Windows::Find<frmAbout>(), nullptr);
    EXPECT_EQ(plat::Windows::Find<frmPelm>(), classic);
    EXPECT_EQ(plat::Windows::Count(), 3);
}

TEST_F(ClassicTest, MenusHaveNoShortcutKeys) {
    for (QAction* item : {classic->mnuFileExit, classic->mnuEditLever, classic->mnuHelpAbout}) {
        // The access letter marked by an ampersand in a menu text is not a shortcut, so a caption
        // such as "E&xit" still passes.
        EXPECT_TRUE(item->shortcut().isEmpty()) << item->text().toStdString();
    }
}

TEST_F(ClassicTest, ResizingMovesNothing) {
    std::map<QWidget*, QRect> before;
    // Collects nested controls too. The positions are relative to the parent of each control, so a
    // layout that stretched a frame or shifted its contents would show up as a changed rectangle.
    for (QWidget* w : classic->client()->findChildren<QWidget*>()) {
        before[w] = w->geometry();
    }
    EXPECT_NE(classic->minimumSize(), classic->maximumSize()) << "a resizable border";
    classic->resize(classic->width() + 200, classic->height() + 100);
    settle();
    for (const auto& [w, rect] : before) {
        EXPECT_EQ(w->geometry(), rect) << w->objectName().toStdString();
    }
}

TEST_F(ClassicTest, TabLandsOnEachGroupsChosenOptionAndSpaceThereChangesNothing) {
    // Choosing some options that differ from the opening state proves that Tab stops at the chosen
    // option of a group, not at its first one. Groups left alone, such as the north-east position,
    // must stop at Down.
    for (const char* name : {"optNWUp", "optNEGreen", "optCTRGreen", "optSEUp"}) {
        click(option(name));
    }
    settle();
    const QStringList stops{"optNWUp",     "optNWBrown", "optNEDown",   "optNEGreen",
                            "optCTRGreen", "optSWDown",  "optSWBrown",  "optSEUp",
                            "optSEBrown",  "chkUnknown", "cmdSolution", "cmdExit"};
    // Starting on the last stop makes the first Tab wrap round to optNWUp, so twelve steps cover
    // the ring once and end on cmdExit again.
    classic->cmdExit->setFocus();
    EXPECT_EQ(tabs(classic, stops.size()), stops);
    QStringList backwards = stops;
    std::reverse(backwards.begin(), backwards.end());
    // Focus is on cmdExit when the backward walk begins, so the first stop reached is cmdSolution.
    // cmdExit is therefore removed from the front of the reversed list and expected at the end
    // instead.
    backwards.removeFirst();
    EXPECT_EQ(tabs(classic, stops.size(), true), backwards << "cmdExit");

    const auto shown = squaresShown();
    // The nine stops after cmdExit are the option groups: four for positions and five for colours.
    // Space on an option that is already chosen must leave the group as it is.
    for (qsizetype i = 0; i < 9; ++i) {
        tabs(classic, 1);
        QTest::keyClick(classic->focusWidget(), Qt::Key_Space);
    }
    for (const char* name : {"optNWUp", "optNWBrown", "optNEDown", "optNEGreen", "optCTRGreen",
                             "optSWDown", "optSWBrown", "optSEUp", "optSEBrown"}) {
        EXPECT_TRUE(option(name)->isChecked()) << name;
    }
    EXPECT_EQ(squaresShown(), shown);
}

TEST_F(ClassicTest, WindowHasTheWrenchIconAndAllTitleBarButtons) {
    EXPECT_FALSE(classic->windowIcon().isNull());
    const Qt::WindowFlags flags = classic->windowFlags();
    // The same window type as the advice window, but here the taskbar button and the minimize and
    // maximize buttons must be present.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);
    EXPECT_FALSE(plat::SkipsTaskbar(*classic)) << "a taskbar button";
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(classic->defaultButton(), nullptr);
    EXPECT_EQ(classic->cancelButton(), nullptr);
}

// Each case brings a lever table, the pillars to set up and the long sequence they lead to.
class ClassicLong : public ClassicTest, public testing::WithParamInterface<LongSequence> {};

TEST_P(ClassicLong, SequenceIsShownWholeOnOneLineCentredInASmallerSizeOfTheSameFont) {
    const LongSequence& c = GetParam();
    writeLevers(c.masks);
    // This order must match the first four characters of the colours and positions in the case
    // data. Colour index 4 is the centre, which has no position and is handled after the loop.
    const std::string corners[] = {"NW", "NE", "SW", "SE"};
    for (int i = 0; i < 4; ++i) {
        if (c.colours[i] == 'G') {
            click(option("opt" + corners[i] + "Green"));
        }
        if (c.positions[i] == 'U') {
            click(option("opt" + corners[i] + "Up"));
        }
    }
    if (c.colours[4] == 'G') {
        click(option("optCTRGreen"));
    }
    EXPECT_EQ(solve(), c.sequence);
    QLabel* label = classic->lblSolution;
    // The label keeps its place and size, so a long sequence has to be fitted by reducing the
    // font. The font may be at most 18 points and must keep its family and bold weight.
    EXPECT_EQ(label->geometry(), plat::PxRect(240, 480, 2415, 495));
    const QFont given = plat::ToQFont(plat::Arial18Bold);
    EXPECT_EQ(label->font().family(), given.family());
    EXPECT_TRUE(label->font().bold());
    EXPECT_LE(label->font().pointSizeF(), 18);
    ExpectShownWhole(label);

    // The reset room and a table that needs a short sequence: the full size again.
    writeLevers({17, 34, 68, 136, 0, 0, 0, 0});
    for (const std::string& corner : corners) {
        click(option("opt" + corner + "Brown"));
        click(option("opt" + corner + "Down"));
    }
    click(option("optCTRBrown"));
    // Each of the first four levers is pulled twice. The short text must bring back the exact
    // original font, which would fail if the window kept shrinking from the size used last.
    EXPECT_EQ(solve(), "C11223344");
    EXPECT_EQ(label->font(), given);
    ExpectShownWhole(label);
}

INSTANTIATE_TEST_SUITE_P(Longest, ClassicLong, testing::ValuesIn(LongSequences),
                         [](const auto& info) { return std::string(info.param.what); });

// Derives from WindowTest directly, so no classic window is open yet and a test can prepare or
// remove the lever file before the first load.
class ClassicLoad : public WindowTest {};

TEST_F(ClassicLoad, MissingLeverFileKeepsTheWindowFromShowing) {
    std::filesystem::remove(dir() / "pelmutil.dat");
    // Guard takes in the failure raised while the window loads and turns it into the message and
    // the exit code checked below. Without it the failure would leave the test body.
    plat::Guard([] { plat::Show<frmPelm>(); });
    EXPECT_EQ(plat::Windows::Find<frmPelm>(), nullptr);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(endedWith, 1);
}

TEST_F(ClassicLoad, LoadReadsTheLeverFile) {
    writeLevers(GreenLever3);
    plat::Show<frmPelm>();
    EXPECT_EQ(pelm::Levers, pelm::LeverTable(GreenLever3));
}

} // namespace
