// The window layer: opening by name, load steps, closing, the end of the program, the error
// boundary, option groups and keys.
#include "support/window_test.h"

#include "platform/controls.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <cerrno>
#include <new>
#include <stdexcept>
#include <system_error>

namespace {

// Shared with the tests at namespace scope because plat::Show builds the window itself, so a test
// has no instance to configure before the load step runs.
int loads = 0;
bool failLoad = false;

// The usual first window of a test: one button opens frmTwo and closes this window, the other
// throws out of its handler.
class frmOne : public plat::Form {
    Q_OBJECT
public:
    frmOne() : plat::Form("One", {1500, 1500, 3000, 1500}, {}) {
        cmdNext = plat::MakeButton(client(), {"cmdNext", "&Next", 120, 120, 1215, 375});
        cmdFail = plat::MakeButton(client(), {"cmdFail", "Fail", 120, 600, 1215, 375});
        onClick(cmdNext, &frmOne::cmdNext_Click);
        onClick(cmdFail, &frmOne::cmdFail_Click);
    }
    // Counts before it throws, so a load that fails is counted too.
    void Form_Load() override {
        ++loads;
        if (failLoad) {
            throw std::runtime_error("pelmutil.dat was not found in /nowhere.");
        }
    }
    // Defined below frmTwo, since plat::Show<frmTwo>() needs the complete type.
    void cmdNext_Click();
    void cmdFail_Click() { throw std::runtime_error("the handler failed"); }
    QPushButton* cmdNext;
    QPushButton* cmdFail;
};

class frmTwo : public plat::Form {
    Q_OBJECT
public:
    frmTwo() : plat::Form("Two", {3000, 1500, 3000, 2000}, {.taskbar = false}) {
        // The options are placed relative to the frame, not the client area, and sharing it as
        // parent is what makes Qt treat them as one exclusive group.
        auto* frame = plat::MakeFrame(client(), {"Frame1", "Color", 120, 120, 1335, 855});
        optB = plat::MakeOption(frame, {"optB", "Brown", 120, 240, 855, 255});
        optG = plat::MakeOption(frame, {"optG", "Green", 120, 480, 855, 255});
        cmdOK = plat::MakeButton(client(), {"cmdOK", "OK", 1500, 1200, 1215, 375});
        // One button takes both roles, so Enter and Esc both end in cmdOK_Click, which unloads the
        // window.
        setDefaultButton(cmdOK);
        setCancelButton(cmdOK);
        onChosen(optB, &frmTwo::optB_Click);
        onChosen(optG, &frmTwo::optG_Click);
        onClick(cmdOK, &frmTwo::cmdOK_Click);
    }
    void optB_Click() { chosen << "B"; }
    void optG_Click() { chosen << "G"; }
    void cmdOK_Click() {
        ++oks;
        Unload();
    }
    QRadioButton* optB;
    QRadioButton* optG;
    QPushButton* cmdOK;
    // Logs each run of an option handler in order. It tells what ran, not which option is chosen
    // now.
    QStringList chosen;
    int oks = 0;
};

class frmMenu : public plat::Form {
    Q_OBJECT
public:
    frmMenu() : plat::Form("Menu", {1500, 1500, 3000, 1500}, {.resizable = true}) {
        menuBar()->addMenu("File")->addAction("E&xit");
        cmdOK = plat::MakeButton(client(), {"cmdOK", "OK", 120, 120, 1215, 375});
    }
    QPushButton* cmdOK;
};

// A window that may hold unsaved work.
class frmKeep : public plat::Form {
    Q_OBJECT
public:
    frmKeep() : plat::Form("Keep", {4500, 1500, 3000, 1500}, {}) { setKeptOpenOnFailure(true); }
};

class frmPage : public plat::Form {
    Q_OBJECT
public:
    frmPage() : plat::Form("Page", {1500, 1500, 3000, 1500}, {.captionOnly = true}) {}
};

constexpr const char* LongText = "A description that needs several lines in a narrow label.";

class frmLabels : public plat::Form {
    Q_OBJECT
public:
    // Both labels are 100 pixels wide and 17 high, too small for the text. The first has nothing
    // under it; the second ends at 120 + 255 = 375 twips, and the button starts at 450, which
    // leaves only 5 pixels.
    frmLabels() : plat::Form("Labels", {1500, 1500, 6000, 3000}, {}) {
        plat::MakeLabel(client(), {"lblFree", LongText, 120, 120, 1500, 255});
        plat::MakeLabel(client(), {"lblBlocked", LongText, 3000, 120, 1500, 255});
        plat::MakeButton(client(), {"cmdBelow", "OK", 3000, 450, 1500, 375});
    }
};

// Show must come before Unload: in the other order no window would be open for a moment, and
// closing the last window ends the program.
void frmOne::cmdNext_Click() {
    plat::Show<frmTwo>();
    Unload();
}

class PlatformTest : public WindowTest {
protected:
    // A new fixture object does not reset namespace variables, so a failLoad left true by one test
    // would make later frmOne loads throw.
    void SetUp() override {
        WindowTest::SetUp();
        loads = 0;
        failLoad = false;
    }
};

TEST_F(PlatformTest, OneInstancePerWindowAndOneLoadPerOpening) {
    frmOne& first = plat::Show<frmOne>();
    frmOne& again = plat::Show<frmOne>();
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(first.isVisible());
    EXPECT_EQ(plat::Windows::Count(), 1);
}

TEST_F(PlatformTest, ReopeningAfterCloseBuildsAfresh) {
    frmTwo& two = plat::Show<frmTwo>();
    // Leaves a state behind in the old window, so that a reused instance would show up below as a
    // checked option.
    two.optG->setChecked(true);
    two.close(); // the title-bar close box
    // From here on the reference two must not be used: the window is no longer registered, and the
    // next Show builds another.
    settle();
    EXPECT_EQ(plat::Windows::Find<frmTwo>(), nullptr);
    frmTwo& fresh = plat::Show<frmTwo>();
    EXPECT_FALSE(fresh.optG->isChecked());
    EXPECT_FALSE(fresh.optB->isChecked());
}

TEST_F(PlatformTest, HandlerOpensNextWindowFirstThenClosesItsOwn) {
    frmOne& one = plat::Show<frmOne>();
    click(one.cmdNext);
    settle();
    EXPECT_EQ(plat::Windows::Find<frmOne>(), nullptr);
    EXPECT_NE(plat::Windows::Find<frmTwo>(), nullptr);
    EXPECT_EQ(lastClosedCount, 0) << "the program must not end between the two steps";
}

TEST_F(PlatformTest, ProgramEndsWhenLastWindowClosesWhateverItsKind) {
    plat::Show<frmOne>();
    frmTwo& tool = plat::Show<frmTwo>(); // no taskbar button: a tool window to Qt
    // Qt by itself does not count a tool window as one that keeps the application running, so this
    // close would already end the program if the layer relied on Qt's rule.
    plat::Windows::Find<frmOne>()->close();
    EXPECT_EQ(lastClosedCount, 0);
    click(tool.cmdOK);
    EXPECT_EQ(lastClosedCount, 1);
    EXPECT_EQ(plat::Windows::Count(), 0);
}

TEST_F(PlatformTest, FailingLoadShowsMessageEndsProgramAndShowsNoWindow) {
    failLoad = true;
    // The exception leaves Form_Load through Show, before the window is displayed. Guard has to
    // turn it into a message and an exit status of 1, and no half-opened window may stay
    // registered.
    plat::Guard([] { plat::Show<frmOne>(); });
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "pelmutil.dat was not found in /nowhere.");
    EXPECT_EQ(titles[0], "PelmUtil");
    EXPECT_EQ(endedWith, 1);
    EXPECT_EQ(plat::Windows::Count(), 0);
    EXPECT_EQ(plat::FailureStatus(), 1);
}

TEST_F(PlatformTest, FailingHandlerIsCaughtAtTheBoundary) {
    frmOne& one = plat::Show<frmOne>();
    // No Guard here: the handler connected by onClick must itself stop the exception, or it would
    // escape through Qt's event delivery into the test.
    click(one.cmdFail);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "the handler failed");
    EXPECT_EQ(endedWith, 1);
    EXPECT_EQ(plat::Windows::Count(), 0);
}

TEST_F(PlatformTest, AFailureClosesEveryWindowButOneKeptOpenAndTheProgramGoesOn) {
    frmKeep& keep = plat::Show<frmKeep>();
    frmOne& one = plat::Show<frmOne>();
    plat::Show<frmTwo>();
    click(one.cmdFail);
    settle();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "the handler failed");
    // -1 means that no end was requested. The kept window is still open, so the failure status
    // stays 0 as well.
    EXPECT_EQ(endedWith, -1);
    EXPECT_EQ(plat::FailureStatus(), 0);
    EXPECT_EQ(plat::Windows::Open(), std::vector<plat::Form*>{&keep});
    EXPECT_TRUE(keep.isVisible());
    EXPECT_EQ(lastClosedCount, 0);
    keep.close();
    EXPECT_EQ(lastClosedCount, 1);
}

TEST_F(PlatformTest, TheBoundaryShowsNoBareExceptionText) {
    // std::system_error derives from std::runtime_error, so it has to be told apart first: its
    // what() would bring "basic_ios::clear" into the message. Only the error code's own text,
    // "Permission denied", is shown. The last case throws an int, which no handler for
    // std::exception catches.
    const std::pair<std::function<void()>, QString> failures[] = {
        {[] { throw std::runtime_error("pelmutil.dat is empty."); }, "pelmutil.dat is empty."},
        {[] { throw std::bad_alloc(); },
         "There was not enough memory to do what was asked. Close other programs to free some, "
         "then try again."},
        {[] { throw std::system_error(EACCES, std::generic_category(), "basic_ios::clear"); },
         "The system refused what was asked (Permission denied). Try again."},
        {[] { throw std::out_of_range("vector::_M_range_check: __n (which is 8) >= 8"); },
         "An unexpected error stopped what was asked. Try again."},
        {[] { throw 42; }, "An unexpected error stopped what was asked. Try again."},
    };
    // Every round needs a clean start, because a failure leaves its message, end status and
    // failure state behind. A window is opened each time so that the count of 0 proves the failure
    // closed it.
    for (const auto& [fail, message] : failures) {
        messages.clear();
        endedWith = -1;
        plat::ResetFailure();
        plat::Show<frmOne>();
        plat::Guard(fail);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0], message);
        EXPECT_EQ(endedWith, 1);
        EXPECT_EQ(plat::Windows::Count(), 0);
        settle();
    }
}

TEST_F(PlatformTest, OptionsInAFrameCanBeClearedAndHandlersRunWhenCodeChooses) {
    frmTwo& two = plat::Show<frmTwo>();
    plat::SetOption(two.optB, true);
    EXPECT_EQ(two.chosen, QStringList{"B"});
    plat::SetOption(two.optB, true); // already chosen: nothing runs
    EXPECT_EQ(two.chosen, QStringList{"B"});
    // Choosing green unchecks brown through the group, and that unchecking must not run a handler:
    // the log gains "G" and nothing else.
    click(two.optG);
    EXPECT_EQ(two.chosen, (QStringList{"B", "G"}));
    EXPECT_FALSE(two.optB->isChecked());
    // Qt ignores setChecked(false) on the checked button of an exclusive group, so clearing needs
    // exclusivity lifted for a moment. The clicks below show that it was restored.
    plat::SetOption(two.optG, false);
    EXPECT_FALSE(two.optG->isChecked());
    EXPECT_FALSE(two.optB->isChecked());
    click(two.optB); // exclusivity is back after clearing
    click(two.optG);
    EXPECT_FALSE(two.optB->isChecked());
}

TEST_F(PlatformTest, EnterAndEscPressDefaultAndCancelButtons) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        frmTwo& two = plat::Show<frmTwo>();
        // Focus sits on an option, so the key can reach cmdOK only through its default or cancel
        // role, not as a key press on the button itself.
        two.optB->setFocus();
        QTest::keyClick(&two, key);
        settle();
        EXPECT_EQ(plat::Windows::Find<frmTwo>(), nullptr) << key;
    }
}

TEST_F(PlatformTest, DefaultButtonLooksDefaultAndEnterOnItPressesItOnce) {
    frmTwo& two = plat::Show<frmTwo>();
    EXPECT_TRUE(two.cmdOK->isDefault());
    two.cmdOK->setFocus();
    // With the focus on the default button, both the button and the window could answer Enter; a
    // count of 2 would reveal that. The count is read before settle(), while the window object
    // must still exist.
    QTest::keyClick(two.cmdOK, Qt::Key_Return);
    EXPECT_EQ(two.oks, 1);
    settle();
    EXPECT_EQ(plat::Windows::Find<frmTwo>(), nullptr);
}

TEST_F(PlatformTest, CaptionOnlyWindowRefusesTheWindowManagersClose) {
    frmPage& page = plat::Show<frmPage>();
    // close() returns false when the window refuses the close event. Unload() below must still
    // work, as it is the way such a window goes away.
    EXPECT_FALSE(page.close());
    EXPECT_EQ(plat::Windows::Find<frmPage>(), &page);
    EXPECT_FALSE(page.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(page.windowFlags() & Qt::WindowSystemMenuHint);
    page.Unload();
    EXPECT_EQ(plat::Windows::Find<frmPage>(), nullptr);
}

TEST_F(PlatformTest, ClientAreaIsPlacedInTwips) {
    frmOne& one = plat::Show<frmOne>();
    // At 15 twips to the pixel, {1500, 1500, 3000, 1500} becomes (100, 100, 200, 100). geometry()
    // leaves out the window frame, so the size given is that of the client area.
    EXPECT_EQ(one.geometry(), QRect(100, 100, 200, 100));
    EXPECT_EQ(one.minimumSize(), one.maximumSize()) << "a fixed border";
    EXPECT_EQ(one.cmdNext->geometry(), QRect(8, 8, 81, 25));
}

TEST_F(PlatformTest, CutLabelGrowsDownwardOnlyIntoFreeSpace) {
    frmLabels& form = plat::Show<frmLabels>();
    auto* free = control<QLabel>(&form, "lblFree");
    auto* blocked = control<QLabel>(&form, "lblBlocked");
    EXPECT_GT(free->height(), plat::Px(255));
    // The label grows to exactly the height its wrapped text needs at the unchanged width; its top
    // left corner stays put.
    EXPECT_EQ(free->height(), free->heightForWidth(free->width()));
    EXPECT_EQ(free->geometry().topLeft(), plat::PxPoint(120, 120));
    EXPECT_EQ(free->width(), plat::Px(1500));
    EXPECT_EQ(blocked->geometry(), plat::PxRect(3000, 120, 1500, 255))
        << "growing would overlap the button below";
}

TEST_F(PlatformTest, MenuBarComesOnTopOfTheClientAreaAndSpansAResizedWindow) {
    frmMenu& form = plat::Show<frmMenu>();
    auto* bar = form.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(form.client()->geometry(), QRect(0, bar->height(), 200, 100));
    // The bar takes its height above the client area instead of pushing it down: the client keeps
    // the screen position (100, 100) that the form asked for.
    EXPECT_EQ(form.mapToGlobal(form.client()->pos()), QPoint(100, 100));
    form.resize(320, 240);
    EXPECT_EQ(bar->width(), 320);
    EXPECT_EQ(form.cmdOK->geometry(), plat::PxRect(120, 120, 1215, 375))
        << "resizing moves nothing";
    EXPECT_EQ(form.client()->size(), QSize(200, 100));
}

TEST(Twips, RoundToPixels) {
    EXPECT_EQ(plat::Px(0), 0);
    EXPECT_EQ(plat::Px(15), 1);
    EXPECT_EQ(plat::Px(4680), 312);
    EXPECT_EQ(plat::Px(255), 17);
    // Rounds to the nearest pixel: 7 / 15 is 0.47 and gives 0, while 8 / 15 is 0.53 and gives 1.
    EXPECT_EQ(plat::Px(7), 0);
    EXPECT_EQ(plat::Px(8), 1);
}

} // namespace

#include "platform_test.moc"
