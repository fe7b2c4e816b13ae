// The lever configuration help window: its texts and layout, closing, and resizing.
#include "support/layout.h"
#include "support/window_test.h"

#include "levers/frmHelpHow.h"
#include "platform/controls.h"
#include "platform/taskbar.h"
#include "platform/twips.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <map>

namespace {

class HelpHowTest : public WindowTest {
protected:
    // Gives the window already open if there is one, and otherwise a new one.
    frmHelpHow& open() { return plat::Show<frmHelpHow>(); }
    bool isOpen() const { return plat::Windows::Find<frmHelpHow>() != nullptr; }
};

TEST_F(HelpHowTest, EnterEscAndOKClose) {
    // The window closes in each round, so each key is tried on a newly opened one.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        frmHelpHow& window = open();
        // The key goes to the focused widget, so the test first makes sure that this is the
        // button.
        ASSERT_EQ(window.focusWidget(), window.cmdOK) << "focus at opening";
        QTest::keyClick(window.focusWidget(), key);
        settle();
        EXPECT_FALSE(isOpen()) << key;
    }
    frmHelpHow& window = open();
    window.Label3->setFocus(); // Enter and Esc work wherever the focus is
    // Sent to the window and not to the button: Esc has to work through the window's cancel
    // button, not through the focus.
    QTest::keyClick(&window, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(isOpen());

    click(open().cmdOK);
    settle();
    EXPECT_FALSE(isOpen());
    // Three closings by key in the loop, one by Esc from the label and one by click make 5. The
    // window was the last one open each time.
    EXPECT_EQ(lastClosedCount, 5);
}

TEST_F(HelpHowTest, WindowStyle) {
    frmHelpHow& window = open();
    EXPECT_EQ(window.windowTitle(), "How to Configure the Levers");
    // The flags hold the window type and the button hints together, so they are tested piece by
    // piece.
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);
    EXPECT_FALSE(plat::SkipsTaskbar(window)) << "a taskbar button";
    EXPECT_TRUE(window.windowIcon().isNull());
    // Unlike the About box, whose two sizes are equal.
    EXPECT_NE(window.minimumSize(), window.maximumSize()) << "resizable";
    // The position is that of the client area, not of the frame, and is given in twips: 3690 / 15
    // = 246 and 2040 / 15 = 136 pixels.
    EXPECT_EQ(window.client()->mapToGlobal(QPoint(0, 0)), plat::PxPoint(3690, 2040));
    EXPECT_EQ(window.size(), plat::PxRect(0, 0, 5415, 5625).size());
    // The same button is both default and cancel button, which is why Enter and Esc do the same
    // thing.
    EXPECT_EQ(window.defaultButton(), window.cmdOK);
    EXPECT_EQ(window.cancelButton(), window.cmdOK);
    EXPECT_EQ(window.cmdOK->text(), "OK");
}

TEST_F(HelpHowTest, BulbAndTextsOnWhite) {
    frmHelpHow& window = open();
    const QColor white(255, 255, 255);
    EXPECT_EQ(window.Picture1->picture().size(), QSize(32, 32));
    // Draws the widget as shown, with its background. The bottom-right pixel lies away from the
    // bulb and the texts and so gives the background colour.
    const QImage shown = window.Picture1->grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() - 1, shown.height() - 1), white);
    // Uses the format of the grabbed image, because images of different formats would not compare
    // equal.
    QImage bulb(32, 32, shown.format()); // the picture as it looks on white
    // A new QImage holds undefined pixels, and the transparent parts of the picture would let them
    // show through.
    bulb.fill(white);
    // The painter is a temporary that ends with this statement, so the image is finished before it
    // is compared.
    QPainter(&bulb).drawPixmap(0, 0, window.Picture1->picture());
    EXPECT_EQ(shown.copy(0, 0, 32, 32), bulb) << "the bulb, unscaled, at the top-left";
    // Without this, an empty picture would pass the comparison above as white on white.
    EXPECT_NE(bulb.pixelColor(16, 12), white) << "a bulb is drawn";

    const std::pair<const char*, const char*> texts[] = {
        {"Label1", "To Define the Levers...."},
        {"lblTipText",
         "1. Start from a reset map if you can. Pull lever C, and all the pillars will go up."},
        {"Label2", "2. Uncheck all the boxes on the Define Levers window."},
        {"Label3", "3. Pull Lever #8. Look at all the pillars, and put checkmarks in the boxes for "
                   "the pillars that went DOWN (they were all up if you pulled lever C earlier)"},
        {"Label4", "4. Pull Lever #8 again. This will return the pillars that just moved to their "
                   "starting position. Use this time to verify that the boxes you checked "
                   "correspond to the pillars that moved."},
        {"Label5", "5. Repeat Steps 3 and 4 for Levers 5, 6, and 7."},
        {"Label6", "6. For levers 1-4, repeat steps 3 and 4, but also take note of which pillar "
                   "changes color. Each of these four levers will change the color of EXACTLY ONE "
                   "pillar. Put a check mark in the color change box for the correct pillar for "
                   "each of these 4 levers."},
        {"Label7", "7. Now that you've pulled each lever twice, and recorded the results, you have "
                   "finished the configuration. Click on the Exit and Save Changes button at the "
                   "bottom of the form."},
    };
    for (const auto& [name, text] : texts) {
        auto* label = control<QLabel>(&window, name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), text) << name;
        // The texts are children of the picture box, so they lie on its white ground and move with
        // it.
        EXPECT_EQ(label->parentWidget(), window.Picture1) << name;
        EXPECT_TRUE(label->wordWrap()) << name;
        const QImage image = label->grab().toImage();
        // The corner is free of letters and shows whether the label paints a background of its own
        // colour.
        EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), white) << name;
    }
}

TEST_F(HelpHowTest, LayoutAndNothingCut) {
    frmHelpHow& window = open();
    // The last text ends at 4200 + 615 = 4815 twips, inside the picture box's height of 4935.
    ExpectPlaced(&window, {
                              {"Picture1", 120, 120, 5175, 4935},
                              {"cmdOK", 2160, 5160, 1215, 375},
                              {"Label1", 540, 180, 2655, 255},
                              {"lblTipText", 120, 600, 4815, 435},
                              {"Label2", 120, 1080, 4815, 255},
                              {"Label3", 120, 1440, 4815, 615},
                              {"Label4", 120, 2160, 4815, 615},
                              {"Label5", 120, 2880, 4815, 255},
                              {"Label6", 120, 3240, 4815, 855},
                              {"Label7", 120, 4200, 4815, 615},
                          });
    const auto cut = CutTexts(&window);
    EXPECT_TRUE(cut.empty()) << testing::PrintToString(cut);
}

TEST_F(HelpHowTest, ResizingMovesNothing) {
    frmHelpHow& window = open();
    // Keyed by object name, so that each widget can be found again after a resize.
    std::map<QString, QRect> before;
    // The search is recursive and takes in the labels inside the picture box too.
    for (QWidget* w : window.client()->findChildren<QWidget*>())
        before[w->objectName()] = w->geometry();
    const QSize size = window.size();
    // Larger, then far smaller than the contents, then back to the first size, so that a shift
    // left over from an earlier step would show as well.
    for (const QSize& other : {size + QSize(200, 150), QSize(120, 90), size}) {
        window.resize(other);
        // Lets the resize be handled before anything is measured.
        QCoreApplication::processEvents();
        // Shows that no minimum size holds the window back, even at 120 by 90.
        EXPECT_EQ(window.size(), other);
        for (QWidget* w : window.client()->findChildren<QWidget*>())
            EXPECT_EQ(w->geometry(), before[w->objectName()]) << w->objectName().toStdString();
    }
}

} // namespace
