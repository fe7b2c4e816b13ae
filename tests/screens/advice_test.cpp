// The advice window: its texts and pictures, and "OK".
#include "support/window_test.h"

#include "platform/taskbar.h"
#include "screens/frmPelm.h"
#include "screens/frmUnknown.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A fresh advice window is the starting point of the tests here. The raw pointer serves until OK
// closes the window; after that the tests ask plat::Windows::Find and leave the pointer alone.
class AdviceTest : public WindowTest {
protected:
    // The base set-up has to run before Show, because the window is opened within the environment
    // it prepares.
    void SetUp() override {
        WindowTest::SetUp();
        advice = &plat::Show<frmUnknown>();
    }
    QString text(const char* label) { return control<QLabel>(advice, label)->text(); }
    frmUnknown* advice = nullptr;
};

TEST_F(AdviceTest, ShowsTheTextsExactly) {
    EXPECT_EQ(advice->windowTitle(), "Try This....");
    EXPECT_EQ(text("Label1"), "This program cannot calculate the required moves until the colors "
                              "(and positions) of all the pillars are known.");
    EXPECT_EQ(text("Label2"), "PULL LEVER \"C\" NOW.");
    EXPECT_EQ(text("Label3"),
              "Once you've done that,  look at all the pillars again, and record their new "
              "positions and colors on the form. If a pillar is down and you can no longer see "
              "it's color, just use the last known color.");
    EXPECT_EQ(text("Label4"),
              "NOTE:  If you are sure the room has been reset, there is no need to pull lever "
              "\"C\" to verify the colors of the pillars - they will all be brown.");
    EXPECT_EQ(advice->cmdExit->text(), "OK");
    // alignment() carries vertical flags as well, so the mask keeps just the horizontal part for
    // the comparison.
    EXPECT_EQ(control<QLabel>(advice, "Label2")->alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
}

TEST_F(AdviceTest, ShowsThreePicturesWithTransparentBackgrounds) {
    for (const char* name : {"Image1", "Image2", "Image3"}) {
        auto* image = control<QLabel>(advice, name);
        ASSERT_NE(image, nullptr);
        const QPixmap picture = image->pixmap();
        ASSERT_FALSE(picture.isNull()) << name;
        EXPECT_EQ(picture.size(), QSize(32, 32)) << name;
        const QImage pixels = picture.toImage();
        // Alpha 0 in the top left pixel means the picture has a transparent corner. Together with
        // no auto-filled background, this lets the window colour show through around the drawing.
        EXPECT_EQ(qAlpha(pixels.pixel(0, 0)), 0) << name << ": the corner shows the window";
        EXPECT_FALSE(image->autoFillBackground()) << name;
    }
    // QPixmap has no equality operator, so both pictures are turned into QImage, whose comparison
    // looks at the pixels.
    EXPECT_NE(control<QLabel>(advice, "Image2")->pixmap().toImage(),
              control<QLabel>(advice, "Image3")->pixmap().toImage())
        << "one arrow points right, the other left";
}

TEST_F(AdviceTest, OkIsTheOnlyControlThatTakesFocus) {
    // findChildren searches recursively, so controls nested inside frames are checked too.
    for (QWidget* w : advice->client()->findChildren<QWidget*>()) {
        if (w != advice->cmdExit) {
            EXPECT_EQ(w->focusPolicy(), Qt::NoFocus) << w->objectName().toStdString();
        }
    }
    EXPECT_NE(advice->cmdExit->focusPolicy(), Qt::NoFocus);
}

TEST_F(AdviceTest, OkClosesItAndEscDoesNot) {
    // With neither a default nor a cancel button, Escape has no button to trigger, and the window
    // must still be found afterwards.
    EXPECT_EQ(advice->defaultButton(), nullptr);
    EXPECT_EQ(advice->cancelButton(), nullptr);
    QTest::keyClick(advice, Qt::Key_Escape);
    settle();
    EXPECT_EQ(plat::Windows::Find<frmUnknown>(), advice);
    click(advice->cmdExit);
    settle();
    EXPECT_EQ(plat::Windows::Find<frmUnknown>(), nullptr);
    // The advice window was the only one open, so closing it counts as closing the last window.
    EXPECT_EQ(lastClosedCount, 1);
}

TEST_F(AdviceTest, OkLeavesTheClassicWindowAsItWas) {
    frmPelm& classic = plat::Show<frmPelm>();
    click(classic.optNWGreen);
    click(classic.chkUnknown);
    // Ticking the box while the advice window is already open must keep that same window, not
    // replace it.
    ASSERT_EQ(plat::Windows::Find<frmUnknown>(), advice);
    click(advice->cmdExit);
    settle();
    EXPECT_EQ(plat::Windows::Find<frmPelm>(), &classic);
    EXPECT_TRUE(classic.chkUnknown->isChecked());
    EXPECT_TRUE(classic.optNWGreen->isChecked());
    // The classic window is still open, so closing the advice window is not the last close.
    EXPECT_EQ(lastClosedCount, 0);
}

TEST_F(AdviceTest, FixedToolWindowWithTheWrenchIcon) {
    const Qt::WindowFlags flags = advice->windowFlags();
    // The type is compared for equality after masking, since Qt::Tool contains the Qt::Window bit
    // and a plain bit test would accept it too. Staying off the taskbar is checked separately.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window) << "an ordinary window";
    EXPECT_TRUE(plat::SkipsTaskbar(*advice)) << "no taskbar button";
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes are what make the window impossible to resize.
    EXPECT_EQ(advice->minimumSize(), advice->maximumSize());
    EXPECT_FALSE(advice->windowIcon().isNull());
}

} // namespace
