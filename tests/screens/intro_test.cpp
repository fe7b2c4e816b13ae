// The launcher as a user meets it: start-up, its five buttons, focus and keys.
#include "support/window_test.h"

#include "levers/frmLevers.h"
#include "platform/taskbar.h"
#include "screens/frmIntro.h"
#include "screens/frmPelm.h"
#include "screens/frmWizard1.h"
#include "screens/frmWizard4.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <utility>

namespace {

// SetUp does not open the launcher, so a test can write or remove the lever file first and then
// call start().
class IntroTest : public WindowTest {
protected:
    // Starts the program as main() does.
    frmIntro* start() {
        // When loading fails, Guard reports the failure and no launcher is open, so start()
        // returns null. Tests that expect a launcher assert on the pointer before using it.
        plat::Guard([] { plat::Show<frmIntro>(); });
        return plat::Windows::Find<frmIntro>();
    }
    // Clicks a Define Levers box beside its tick mark.
    void tick(QWidget* window, const char* name) {
        auto* box = control<QCheckBox>(window, name);
        // An assertion in a helper leaves only the helper, not the test that called it.
        ASSERT_NE(box, nullptr);
        // The point lies 6 pixels from the left edge, halfway down. Without an explicit point,
        // QTest would click the centre of the box.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
};

TEST_F(IntroTest, ShowsItsCaptionsExactly) {
    frmIntro* intro = start();
    ASSERT_NE(intro, nullptr);
    const std::pair<const char*, const char*> captions[] = {
        {"Label1", "Please choose one of the following:"},
        {"cmdDefault", "Pelm Combo"},
        {"Label6", "Displays a lever combination that will open Pelm if the levers are reset."},
        {"cmdWizard", "Pelm Wizard"},
        {"Label2", "Walks you through the Pelm lever utiliy in the standard \"Wizard\" style."},
        {"cmdClassic", "Pelm Classic"},
        {"Label3", "One screen with all the options visible at once, for advanced users."},
        {"cmdConfig", "Configure Levers"},
        {"Label4", "Change the definitions for each lever. Use when setting up for the first "
                   "time, or when the combo has changed."},
        {"cmdExit", "Exit"},
        {"Label5", "Exit from this program."},
    };
    for (const auto& [name, caption] : captions) {
        QWidget* w = control(intro, name);
        ASSERT_NE(w, nullptr);
        const auto* label = qobject_cast<QLabel*>(w);
        // The list holds only labels and push buttons, so what is not a label is read as a push
        // button.
        const QString shown = label ? label->text() : qobject_cast<QPushButton*>(w)->text();
        EXPECT_EQ(shown, caption) << name;
        EXPECT_TRUE(w->isVisible() && w->isEnabled()) << name;
    }
}

TEST_F(IntroTest, StartsAndReadsTheLeverFile) {
    // Each lever has a different mask, so a line that is skipped or read in the wrong order would
    // give another table.
    writeLevers({1, 2, 4, 8, 16, 32, 64, 128});
    frmIntro* intro = start();
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->isVisible());
    EXPECT_EQ(intro->windowTitle(), "Pelm Lever Utility");
    EXPECT_EQ(pelm::Levers, pelm::LeverTable({1, 2, 4, 8, 16, 32, 64, 128}));
    EXPECT_TRUE(messages.isEmpty());
    // The value -1 means that no end of the program was requested. A failed start gives 1.
    EXPECT_EQ(endedWith, -1);
}

struct BadFile {
    const char* what;
    const char* text;   // null: no file at all
    const char* naming; // part of the message that names the failure
};

// One case for each way the lever file can be unusable at start-up.
class IntroStartFailure : public IntroTest, public testing::WithParamInterface<BadFile> {};

TEST_P(IntroStartFailure, ShowsTheMessageAndEndsWithoutAWindow) {
    const BadFile& bad = GetParam();
    if (bad.text) {
        writeLeverText(bad.text);
    } else {
        std::filesystem::remove(dir() / "pelmutil.dat");
    }
    EXPECT_EQ(start(), nullptr);
    // Exactly one message must appear. Asserting the count first also protects the indexing below.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("pelmutil.dat")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(bad.naming)) << messages[0].toStdString();
    EXPECT_EQ(titles[0], "PelmUtil");
    EXPECT_EQ(endedWith, 1);
    EXPECT_EQ(plat::Windows::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, IntroStartFailure,
                         testing::Values(BadFile{"missing", nullptr, "was not found"},
                                         BadFile{"short", "1\r\n2\r\n3\r\n", "line 4"},
                                         BadFile{"empty", "", "empty"}),
                         [](const auto& info) { return std::string(info.param.what); });

// One button and its effect. "opened" is a function rather than a window pointer, because the
// window does not exist yet when the list of cases is built; the test calls it after the click.
struct LauncherButton {
    const char* name;
    QWidget* (*opened)(); // the window the button opens, or null when it opens none
    bool launcherStays;
};

class IntroButton : public IntroTest, public testing::WithParamInterface<LauncherButton> {};

TEST_P(IntroButton, OpensItsWindowAndClosesOrKeepsTheLauncher) {
    const LauncherButton& b = GetParam();
    frmIntro* intro = start();
    ASSERT_NE(intro, nullptr);
    click(control<QPushButton>(intro, b.name));
    settle();
    EXPECT_TRUE(messages.isEmpty());
    // Find returns null once the launcher has closed, so the comparison turns presence into a bool
    // that can be matched with the flag.
    EXPECT_EQ(plat::Windows::Find<frmIntro>() != nullptr, b.launcherStays);
    if (b.opened) {
        QWidget* window = b.opened();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        // Two windows when the launcher stays, otherwise just the new one. This also catches a
        // button that opens more than its own window.
        EXPECT_EQ(plat::Windows::Count(), b.launcherStays ? 2 : 1);
        // Even where the launcher closes, it must not count as the last window, so the new window
        // has to be open by then.
        EXPECT_EQ(lastClosedCount, 0);
    } else {
        EXPECT_EQ(plat::Windows::Count(), 0);
        EXPECT_EQ(lastClosedCount, 1) << "closing the only window ends the program";
    }
}

// Configure Levers is the one button that keeps the launcher. Exit has no function because it
// opens nothing. The lambdas name QWidget* as their return type, so each one converts to the same
// function pointer despite the different window classes.
INSTANTIATE_TEST_SUITE_P(
    Buttons, IntroButton,
    testing::Values(
        LauncherButton{"cmdDefault", []() -> QWidget* { return plat::Windows::Find<frmWizard4>(); },
                       false},
        LauncherButton{"cmdWizard", []() -> QWidget* { return plat::Windows::Find<frmWizard1>(); },
                       false},
        LauncherButton{"cmdClassic", []() -> QWidget* { return plat::Windows::Find<frmPelm>(); },
                       false},
        LauncherButton{"cmdConfig", []() -> QWidget* { return plat::Windows::Find<frmLevers>(); },
                       true},
        LauncherButton{"cmdExit", nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IntroTest, PelmComboSolvesTheResetRoomWhateverWasStoredBefore) {
    writeLevers({0, 0, 0, 0, 240, 0, 0, 0});
    frmIntro* intro = start();
    // Fills the shared pillars with the opposite of the reset room after the launcher has loaded.
    // The button must clear them, or the page would solve this state instead.
    pelm::PillarState = {true, true, true, true, true, true, true, true, true};
    click(intro->cmdDefault);
    settle();
    ASSERT_NE(plat::Windows::Find<frmWizard4>(), nullptr);
    // The solution page may already have run its search on the reset room.
    const pelm::Pillars reset{};
    // Solve changes its argument, so it gets a copy and "reset" stays available for the comparison
    // below.
    pelm::Pillars searched = reset;
    const std::string sequence = pelm::Solve(searched, pelm::Levers);
    EXPECT_TRUE(pelm::PillarState == reset || pelm::PillarState == searched);
    EXPECT_EQ(sequence, "C5");
    EXPECT_EQ(plat::Windows::Find<frmWizard4>()->lblSolution->text().toStdString(), sequence)
        << "the page shows the reset room, not the pillars stored before";
}

TEST_F(IntroTest, ClassicOpensWithTheLeversOnDiskAndNeverLeadsBack) {
    frmIntro* intro = start();
    // Written after the launcher has read the file, so the table expected below can come only from
    // the classic window loading it again.
    writeLevers({0, 0, 0, 0, 240, 0, 0, 0});
    click(intro->cmdClassic);
    settle();
    EXPECT_EQ(pelm::Levers, pelm::LeverTable({0, 0, 0, 0, 240, 0, 0, 0}));
    auto* classic = plat::Windows::Find<frmPelm>();
    ASSERT_NE(classic, nullptr);
    click(classic->cmdExit);
    settle();
    // Closing the classic window must not bring the launcher back. The program has no window left,
    // and the close counts as the last one.
    EXPECT_EQ(plat::Windows::Find<frmIntro>(), nullptr);
    EXPECT_EQ(lastClosedCount, 1);
}

TEST_F(IntroTest, EveryOpeningReadsTheLeverFileAgain) {
    start()->cmdExit->click();
    // Lets the first launcher finish closing, so that the second start opens a new one and loads
    // the file again. The new table differs at both ends, in levers 1 and 8.
    settle();
    writeLevers({5, 0, 0, 0, 0, 0, 0, 7});
    start();
    EXPECT_EQ(pelm::Levers, pelm::LeverTable({5, 0, 0, 0, 0, 0, 0, 7}));
}

TEST_F(IntroTest, ConfigureLeversTwiceBringsTheSameWindowForwardWithItsTicks) {
    frmIntro* intro = start();
    click(intro->cmdConfig);
    auto* levers = plat::Windows::Find<frmLevers>();
    ASSERT_NE(levers, nullptr);
    tick(levers, "chk2SWP");
    click(intro->cmdConfig);
    EXPECT_EQ(plat::Windows::Find<frmLevers>(), levers);
    // The tick was not saved, so it exists only in the open window. A second load would fill the
    // boxes from the table and lose it.
    EXPECT_TRUE(control<QCheckBox>(levers, "chk2SWP")->isChecked()) << "the load ran again";
    EXPECT_EQ(plat::Windows::Count(), 2);
}

TEST_F(IntroTest, SavedLeversShowOnlyAfterTheNextReadButEverySolveUsesThem) {
    frmIntro* intro = start();
    click(intro->cmdConfig);
    auto* levers = plat::Windows::Find<frmLevers>();
    ASSERT_NE(levers, nullptr);
    // Lever 1 turns every corner pillar that is up green: the reset room then needs "C1".
    for (const char* box : {"chk1NWC", "chk1NEC", "chk1SWC", "chk1SEC"}) {
        tick(levers, box);
    }
    click(control<QPushButton>(levers, "cmdLeverSave"));
    settle();
    ASSERT_EQ(plat::Windows::Find<frmLevers>(), nullptr);
    // The four colour boxes of lever 1 together give the mask 240, and the levers without ticks
    // stay 0. The file is compared as text with what FormatLevers writes for that table.
    EXPECT_EQ(leverFileText(), pelm::FormatLevers({240, 0, 0, 0, 0, 0, 0, 0}));

    // The file now holds 240 for lever 1, but the launcher has not read it since the save. The
    // reopened window is filled from the table in memory, so the box is clear.
    click(intro->cmdConfig);
    levers = plat::Windows::Find<frmLevers>();
    ASSERT_NE(levers, nullptr);
    EXPECT_FALSE(control<QCheckBox>(levers, "chk1NWC")->isChecked())
        << "the table as the launcher last read it";
    click(control<QPushButton>(levers, "cmdLeverQuit"));
    settle();

    // The classic path reads the file again, so the saved mask takes effect here and the solve
    // answers with "C1".
    click(intro->cmdClassic);
    settle();
    auto* classic = plat::Windows::Find<frmPelm>();
    ASSERT_NE(classic, nullptr);
    click(classic->cmdSolution);
    EXPECT_EQ(classic->lblSolution->text(), "C1");
}

TEST_F(IntroTest, ExitWithTheLeverWindowOpenKeepsTheProgramRunning) {
    frmIntro* intro = start();
    click(intro->cmdConfig);
    click(intro->cmdExit);
    settle();
    EXPECT_EQ(plat::Windows::Find<frmIntro>(), nullptr);
    auto* levers = plat::Windows::Find<frmLevers>();
    ASSERT_NE(levers, nullptr);
    // The launcher has gone but the lever window is still open, so the program goes on. The count
    // rises when that window is closed as well.
    EXPECT_EQ(lastClosedCount, 0);
    levers->close(); // the title-bar close box
    settle();
    EXPECT_EQ(lastClosedCount, 1);
}

TEST_F(IntroTest, ExitWithTheClassicWindowOpenKeepsTheProgramRunning) {
    // The classic window is opened first and the launcher joins it, so Exit closes just one of two
    // windows.
    plat::Show<frmPelm>();
    frmIntro* intro = start();
    click(intro->cmdExit);
    settle();
    EXPECT_EQ(plat::Windows::Find<frmIntro>(), nullptr);
    auto* classic = plat::Windows::Find<frmPelm>();
    ASSERT_NE(classic, nullptr);
    EXPECT_EQ(lastClosedCount, 0);
    click(classic->cmdExit);
    settle();
    EXPECT_EQ(lastClosedCount, 1);
}

TEST_F(IntroTest, FocusStartsOnPelmComboAndTabWalksDownTheButtons) {
    frmIntro* intro = start();
    EXPECT_EQ(intro->focusWidget(), intro->cmdDefault);
    for (QPushButton* next :
         {intro->cmdWizard, intro->cmdClassic, intro->cmdConfig, intro->cmdExit}) {
        // The key is sent to the widget that has the focus at that moment, so each step goes on
        // from the button the previous one reached.
        QTest::keyClick(intro->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(intro->focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST_F(IntroTest, HasNoDefaultOrCancelButton) {
    frmIntro* intro = start();
    EXPECT_EQ(intro->defaultButton(), nullptr);
    EXPECT_EQ(intro->cancelButton(), nullptr);
    // With the focus still on Pelm Combo, Return could reach that button directly. Clearing the
    // focus and sending the keys to the window tests the window's own handling of them.
    intro->cmdDefault->clearFocus();
    QTest::keyClick(intro, Qt::Key_Escape);
    QTest::keyClick(intro, Qt::Key_Return);
    settle();
    EXPECT_EQ(plat::Windows::Find<frmIntro>(), intro);
    // One window means that Return did not set off a button that opens another.
    EXPECT_EQ(plat::Windows::Count(), 1);
}

TEST_F(IntroTest, FixedToolWindowWithCloseBoxAndNoIcon) {
    frmIntro* intro = start();
    const Qt::WindowFlags flags = intro->windowFlags();
    // Masking before the comparison matters because Qt::Tool includes the Qt::Window bit.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window) << "an ordinary window";
    EXPECT_TRUE(plat::SkipsTaskbar(*intro)) << "no taskbar button";
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(intro->minimumSize(), intro->maximumSize());
    // windowIcon() falls back to the icon of the application when the window has none, so a null
    // icon here means that neither is set.
    EXPECT_TRUE(intro->windowIcon().isNull());
}

} // namespace
