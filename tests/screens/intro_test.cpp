// The launcher as a user meets it: start-up, its five buttons, focus and keys.
#include "support/window_test.h"

#include "levers/frmLevers.h"
#include "screens/frmIntro.h"
#include "screens/frmPelm.h"
#include "screens/frmWizard1.h"
#include "screens/frmWizard4.h"

#include <QPushButton>

#include <filesystem>

namespace {

class IntroTest : public WindowTest {
protected:
    // Starts the program as main() does.
    frmIntro* start() {
        plat::Guard([] { plat::Show<frmIntro>(); });
        return plat::Windows::Find<frmIntro>();
    }
};

TEST_F(IntroTest, StartsAndReadsTheLeverFile) {
    writeLevers({1, 2, 4, 8, 16, 32, 64, 128});
    frmIntro* intro = start();
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->isVisible());
    EXPECT_EQ(intro->windowTitle(), "Pelm Lever Utility");
    EXPECT_EQ(pelm::Levers, pelm::LeverTable({1, 2, 4, 8, 16, 32, 64, 128}));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(endedWith, -1);
}

struct BadFile {
    const char* what;
    const char* text;   // null: no file at all
    const char* naming; // part of the message that names the failure
};

class IntroStartFailure : public IntroTest, public testing::WithParamInterface<BadFile> {};

TEST_P(IntroStartFailure, ShowsTheMessageAndEndsWithoutAWindow) {
    const BadFile& bad = GetParam();
    if (bad.text) {
        writeLeverText(bad.text);
    } else {
        std::filesystem::remove(dir() / "pelmutil.dat");
    }
    EXPECT_EQ(start(), nullptr);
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
    EXPECT_EQ(plat::Windows::Find<frmIntro>() != nullptr, b.launcherStays);
    if (b.opened) {
        QWidget* window = b.opened();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(plat::Windows::Count(), b.launcherStays ? 2 : 1);
        EXPECT_EQ(lastClosedCount, 0);
    } else {
        EXPECT_EQ(plat::Windows::Count(), 0);
        EXPECT_EQ(lastClosedCount, 1) << "closing the only window ends the program";
    }
}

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
    pelm::PillarState = {true, true, true, true, true, true, true, true, true};
    click(intro->cmdDefault);
    settle();
    ASSERT_NE(plat::Windows::Find<frmWizard4>(), nullptr);
    // The solution page may already have run its search on the reset room.
    const pelm::Pillars reset{};
    pelm::Pillars searched = reset;
    pelm::Solve(searched, pelm::Levers);
    EXPECT_TRUE(pelm::PillarState == reset || pelm::PillarState == searched);
}

TEST_F(IntroTest, ClassicOpensWithTheLeversOnDiskAndNeverLeadsBack) {
    frmIntro* intro = start();
    writeLevers({0, 0, 0, 0, 240, 0, 0, 0});
    click(intro->cmdClassic);
    settle();
    EXPECT_EQ(pelm::Levers, pelm::LeverTable({0, 0, 0, 0, 240, 0, 0, 0}));
    auto* classic = plat::Windows::Find<frmPelm>();
    ASSERT_NE(classic, nullptr);
    click(classic->cmdExit);
    settle();
    EXPECT_EQ(plat::Windows::Find<frmIntro>(), nullptr);
    EXPECT_EQ(lastClosedCount, 1);
}

TEST_F(IntroTest, EveryOpeningReadsTheLeverFileAgain) {
    start()->cmdExit->click();
    settle();
    writeLevers({5, 0, 0, 0, 0, 0, 0, 7});
    start();
    EXPECT_EQ(pelm::Levers, pelm::LeverTable({5, 0, 0, 0, 0, 0, 0, 7}));
}

TEST_F(IntroTest, ConfigureLeversTwiceBringsTheSameWindowForward) {
    frmIntro* intro = start();
    click(intro->cmdConfig);
    auto* levers = plat::Windows::Find<frmLevers>();
    ASSERT_NE(levers, nullptr);
    click(intro->cmdConfig);
    EXPECT_EQ(plat::Windows::Find<frmLevers>(), levers);
    EXPECT_EQ(plat::Windows::Count(), 2);
}

TEST_F(IntroTest, ExitWithTheLeverWindowOpenKeepsTheProgramRunning) {
    frmIntro* intro = start();
    click(intro->cmdConfig);
    click(intro->cmdExit);
    settle();
    EXPECT_EQ(plat::Windows::Find<frmIntro>(), nullptr);
    auto* levers = plat::Windows::Find<frmLevers>();
    ASSERT_NE(levers, nullptr);
    EXPECT_EQ(lastClosedCount, 0);
    levers->close(); // the title-bar close box
    settle();
    EXPECT_EQ(lastClosedCount, 1);
}

TEST_F(IntroTest, ExitWithTheClassicWindowOpenKeepsTheProgramRunning) {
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
        QTest::keyClick(intro->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(intro->focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST_F(IntroTest, HasNoDefaultOrCancelButton) {
    frmIntro* intro = start();
    EXPECT_EQ(intro->defaultButton(), nullptr);
    EXPECT_EQ(intro->cancelButton(), nullptr);
    intro->cmdDefault->clearFocus();
    QTest::keyClick(intro, Qt::Key_Escape);
    QTest::keyClick(intro, Qt::Key_Return);
    settle();
    EXPECT_EQ(plat::Windows::Find<frmIntro>(), intro);
    EXPECT_EQ(plat::Windows::Count(), 1);
}

TEST_F(IntroTest, FixedToolWindowWithCloseBoxAndNoIcon) {
    frmIntro* intro = start();
    const Qt::WindowFlags flags = intro->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool) << "no taskbar button";
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(intro->minimumSize(), intro->maximumSize());
    EXPECT_TRUE(intro->windowIcon().isNull());
}

} // namespace
