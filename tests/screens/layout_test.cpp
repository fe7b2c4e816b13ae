// Where every control of the launcher, the Classic window and the advice window stands, in
// which font and colour, and that no text is cut at the fonts in use.
#include "support/layout.h"
#include "support/window_test.h"

#include "platform/controls.h"
#include "platform/twips.h"
#include "screens/frmIntro.h"
#include "screens/frmPelm.h"
#include "screens/frmUnknown.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>

#include <string>
#include <vector>

namespace {

// A control's name and the font it should have. A font without a family stands for the window's
// own font.
struct Styled {
    const char* name;
    plat::Font font;
};

// Compares family, size and weight one by one instead of whole QFont objects, so a failure tells
// which of them differs.
void ExpectFonts(QWidget* window, const std::vector<Styled>& controls) {
    for (const Styled& s : controls) {
        auto* w = window->findChild<QWidget*>(QString::fromLatin1(s.name));
        // Stops this helper at the first missing control, so the fonts listed after it go
        // unchecked in that run.
        ASSERT_NE(w, nullptr) << s.name;
        // A control without a font of its own must match what the window uses. The expected value
        // is taken from the window at run time, so it follows the system's font.
        const QFont expected = s.font.family ? plat::ToQFont(s.font) : window->font();
        EXPECT_EQ(w->font().family(), expected.family()) << s.name;
        EXPECT_EQ(w->font().pointSizeF(), expected.pointSizeF()) << s.name;
        EXPECT_EQ(w->font().bold(), expected.bold()) << s.name;
    }
}

void ExpectNothingCut(QWidget* window) {
    const std::vector<std::string> cut = CutTexts(window);
    // Prints the list of cut texts on failure, so one run names all that CutTexts found and not
    // just the first.
    EXPECT_TRUE(cut.empty()) << testing::PrintToString(cut);
}

// The client area stands at its twips on the screen, below the menu bar if there is one.
void ExpectClientArea(plat::Form& window, int left, int top, int width, int height) {
    EXPECT_EQ(window.client()->size(), QSize(plat::Px(width), plat::Px(height)));
    // Qt's geometry() leaves out the title bar and border, so adding the client's offset inside
    // the window gives its place on the screen. With a menu bar, that offset is what moves the
    // client down.
    EXPECT_EQ(window.geometry().topLeft() + window.client()->pos(),
              QPoint(plat::Px(left), plat::Px(top)));
}

class LayoutTest : public WindowTest {};

TEST_F(LayoutTest, Launcher) {
    frmIntro& intro = plat::Show<frmIntro>();
    ExpectClientArea(intro, 3330, 2025, 4680, 4050);
    // The columns are left, top, width and height in twips, measured from the control's parent.
    ExpectPlaced(&intro, {
                             {"Label1", 240, 120, 4215, 255},
                             {"cmdDefault", 240, 600, 1455, 495},
                             {"Label6", 1920, 600, 2535, 495},
                             {"cmdWizard", 240, 1320, 1455, 495},
                             {"Label2", 1920, 1320, 2535, 495},
                             {"cmdClassic", 240, 2040, 1455, 495},
                             {"Label3", 1920, 2040, 2655, 495},
                             {"cmdConfig", 240, 2760, 1455, 495},
                             {"Label4", 1920, 2760, 2655, 615},
                             {"cmdExit", 240, 3480, 1455, 495},
                             {"Label5", 1920, 3600, 2535, 255},
                         });
    // Configure Levers is the one button in the window's plain font; the other four are bold.
    ExpectFonts(&intro, {
                            {"Label1", plat::SansSerif975},
                            {"cmdDefault", plat::SansSerif975Bold},
                            {"cmdWizard", plat::SansSerif975Bold},
                            {"cmdClassic", plat::SansSerif975Bold},
                            {"cmdConfig", plat::WindowFont},
                            {"cmdExit", plat::SansSerif975Bold},
                            {"Label2", plat::WindowFont},
                            {"Label3", plat::WindowFont},
                            {"Label4", plat::WindowFont},
                            {"Label5", plat::WindowFont},
                            {"Label6", plat::WindowFont},
                        });
    // Several labels are expected in the window's font, so this check pins down what that font is.
    EXPECT_EQ(intro.font(), QApplication::font()) << "the window sets no font of its own";
    ExpectNothingCut(&intro);
}

// How many lines the text of Label6 takes depends on the font in use. The test therefore accepts
// both outcomes, a label that keeps its planned height and one that had to grow.
TEST_F(LayoutTest, LauncherDescriptionGrowsToShowItsLastLine) {
    frmIntro& intro = plat::Show<frmIntro>();
    QLabel* label = intro.Label6;
    // The height the wrapped text takes at the label's present width.
    const int needed = label->heightForWidth(label->width());
    // 495 is the planned height. If the text needs more, the label must be exactly as high as the
    // text and still end above the next button. It starts at 600 and the button at 1320, which
    // leaves 225 twips to grow.
    if (needed > plat::Px(495)) {
        EXPECT_EQ(label->height(), needed);
        EXPECT_LT(label->geometry().bottom(), intro.cmdWizard->y()) << "it overlaps nothing";
    }
    // Holds in either case: the label is never lower than its text.
    EXPECT_GE(label->height(), needed);
}

TEST_F(LayoutTest, ClassicWindow) {
    frmPelm& classic = plat::Show<frmPelm>();
    ExpectClientArea(classic, 1965, 2325, 9840, 5265);
    // The window needs its menu bar for the client area check above to cover the offset below it.
    ASSERT_NE(classic.findChild<QMenuBar*>(), nullptr);
    // Positions count from the direct parent, so equal numbers in different frames are different
    // places. For example, shpNW stands at 1200 inside fraPillar, which itself starts at 3480, so
    // it lies 4680 from the client's left edge.
    ExpectPlaced(&classic, {
                               {"fraPillar", 3480, 0, 6255, 3975},
                               {"Label11", 240, 3000, 3015, 1095},
                               {"cmdSolution", 240, 4320, 2895, 735},
                               {"FraSolution", 3480, 4080, 2895, 1095},
                               {"lblSolution", 240, 480, 2415, 495},
                               {"cmdExit", 8400, 4320, 1215, 735},
                               // the pillars, inside fraPillar
                               {"Label16", 840, 360, 1095, 255},
                               {"Label13", 4200, 360, 1095, 255},
                               {"Label15", 1560, 2160, 1215, 255},
                               {"Label17", 840, 2760, 1215, 255},
                               {"Label14", 4200, 2760, 1095, 255},
                               {"fraNWP", 120, 600, 975, 855},
                               {"fraNEP", 3480, 600, 975, 855},
                               {"fraSWP", 120, 3000, 975, 855},
                               {"fraSEP", 3480, 3000, 975, 855},
                               {"fraNWC", 1680, 600, 1095, 855},
                               {"fraNEC", 5040, 600, 1095, 855},
                               {"fraCTRC", 3480, 1800, 1095, 855},
                               {"fraSWC", 1680, 3000, 1095, 855},
                               {"fraSEC", 5040, 3000, 1095, 855},
                               {"shpNW", 1200, 840, 375, 375},
                               {"shpNWG", 1200, 840, 375, 375},
                               {"shpNE", 4560, 840, 375, 375},
                               {"shpNEG", 4560, 840, 375, 375},
                               {"shpCTR", 2880, 2040, 495, 495},
                               {"shpCTRG", 2880, 2040, 495, 495},
                               {"shpSW", 1200, 3240, 375, 375},
                               {"shpSWG", 1200, 3240, 375, 375},
                               {"shpSE", 4560, 3240, 375, 375},
                               {"shpSEG", 4560, 3240, 375, 375},
                               {"chkUnknown", 1200, 1560, 4095, 255},
                               // the options, inside their frames
                               {"optNWDown", 120, 240, 735, 255},
                               {"optNWUp", 120, 480, 615, 255},
                               {"optNEDown", 120, 240, 735, 255},
                               {"optNEUp", 120, 480, 735, 255},
                               {"optSWDown", 120, 240, 735, 255},
                               {"optSWUp", 120, 480, 735, 255},
                               {"optSEDown", 120, 240, 735, 255},
                               {"optSEUp", 120, 480, 735, 255},
                               {"optNWBrown", 120, 240, 855, 255},
                               {"optNWGreen", 120, 480, 735, 255},
                               {"optNEBrown", 120, 240, 855, 255},
                               {"optNEGreen", 120, 480, 855, 255},
                               {"optCTRBrown", 120, 240, 855, 255},
                               {"optCTRGreen", 120, 480, 855, 255},
                               {"optSWBrown", 120, 240, 855, 255},
                               {"optSWGreen", 120, 480, 855, 255},
                               {"optSEBrown", 120, 240, 855, 255},
                               {"optSEGreen", 120, 480, 855, 255},
                               // the plan of the room
                               {"Label3", 360, 2160, 255, 255},
                               {"Label4", 360, 1680, 255, 255},
                               {"Label5", 360, 1200, 255, 255},
                               {"Label6", 360, 720, 255, 255},
                               {"Label7", 600, 360, 255, 255},
                               {"Label8", 1080, 360, 255, 255},
                               {"Label9", 1560, 360, 255, 255},
                               {"Label10", 2040, 360, 255, 255},
                               {"Label2", 960, 2400, 255, 255},
                               {"Label1", 1080, 720, 495, 255},
                               {"Picture1", 720, 720, 255, 255},
                               {"Label12", 2520, 840, 255, 255},
                           });
    ExpectNothingCut(&classic);
}

// Draws the button into an image and measures how far its dark pixels reach from top to bottom,
// since the button doesn't report how many lines its caption took.
TEST_F(LayoutTest, SolutionButtonWrapsItsCaptionOntoTwoLines) {
    frmPelm& classic = plat::Show<frmPelm>();
    const QImage image = classic.cmdSolution->grab().toImage();
    // The first and last rows inside the button's border that hold dark caption ink.
    int first = -1;
    // Both stay at -1 until a dark row is found, which is how a button without a caption shows up
    // below.
    int last = -1;
    // Skips three pixels at each edge so that a dark border isn't mistaken for the caption.
    for (int y = 3; y < image.height() - 3; ++y) {
        for (int x = 3; x < image.width() - 3; ++x) {
            // qGray runs from 0 for black to 255 for white; below 100 counts as ink, which leaves
            // out a light button face.
            if (qGray(image.pixel(x, y)) < 100) {
                // The first row is set once and then kept, while the last row moves on with each
                // further row that holds ink.
                first = first < 0 ? y : first;
                last = y;
                // One dark pixel is enough for a row, so the rest of it needn't be read.
                break;
            }
        }
    }
    ASSERT_GE(first, 0) << "no caption drawn";
    // The ink of a single line fits within one font height. With a height of 16, rows 10 to 22
    // could be one line, but rows 10 to 40 span 30 and need a second.
    EXPECT_GT(last - first, QFontMetrics(classic.cmdSolution->font()).height())
        << "one line of caption only";
}

// The placement table gives positions relative to a parent but doesn't name that parent. This test
// does, with "client" as the object name of the window's client area.
TEST_F(LayoutTest, ClassicWindowFramesHoldTheirControls) {
    frmPelm& classic = plat::Show<frmPelm>();
    const std::vector<std::pair<const char*, const char*>> parents = {
        {"lblSolution", "FraSolution"}, {"chkUnknown", "fraPillar"}, {"shpCTRG", "fraPillar"},
        {"Label15", "fraPillar"},       {"fraNWP", "fraPillar"},     {"fraCTRC", "fraPillar"},
        {"optNWUp", "fraNWP"},          {"optNEUp", "fraNEP"},       {"optSWUp", "fraSWP"},
        {"optSEUp", "fraSEP"},          {"optNWGreen", "fraNWC"},    {"optNEGreen", "fraNEC"},
        {"optCTRGreen", "fraCTRC"},     {"optSWGreen", "fraSWC"},    {"optSEGreen", "fraSEC"},
        {"Label11", "client"},          {"Label1", "client"},        {"Line4", "client"},
    };
    for (const auto& [child, parent] : parents) {
        auto* w = classic.findChild<QWidget*>(child);
        ASSERT_NE(w, nullptr) << child;
        EXPECT_EQ(w->parentWidget()->objectName(), parent) << child;
    }
}

TEST_F(LayoutTest, ClassicWindowRoomPlanLines) {
    frmPelm& classic = plat::Show<frmPelm>();
    // Start and end points as x1, y1, x2, y2 in twips. Line6 and Line7 meet at 2640, 1200, the top
    // of Line4, and form the arrow head that points to the N; Line5 crosses the shaft at 1800, 240
    // to either side.
    ExpectLines(&classic, {
                              {"Line1", 240, 240, 240, 2760},
                              {"Line2", 240, 240, 2520, 240},
                              {"Line3", 240, 2760, 1800, 2760},
                              {"Line4", 2640, 1200, 2640, 2040},
                              {"Line6", 2640, 1200, 2520, 1440},
                              {"Line7", 2760, 1440, 2640, 1200},
                              {"Line5", 2400, 1800, 2880, 1800},
                          });
}

// Covers what the placement table can't show: fonts, text alignment and the colours taken from the
// system.
TEST_F(LayoutTest, ClassicWindowFontsAndColours) {
    frmPelm& classic = plat::Show<frmPelm>();
    std::vector<Styled> fonts = {
        {"fraPillar", plat::SansSerif975},       {"Label11", plat::SansSerif975Bold},
        {"cmdSolution", plat::SansSerif975Bold}, {"FraSolution", plat::SansSerif975},
        {"lblSolution", plat::Arial18Bold},      {"cmdExit", plat::SansSerif12Bold},
        {"chkUnknown", plat::SansSerif975},      {"Label1", plat::WindowFont},
        {"optNWDown", plat::WindowFont},         {"optSEGreen", plat::WindowFont},
    };
    // The five pillar names share one font, and the labels of the plan in the next loop another,
    // so both groups are added by name instead of being listed above.
    for (const char* name : {"Label13", "Label14", "Label15", "Label16", "Label17"}) {
        fonts.push_back({name, plat::SansSerif975});
    }
    for (const char* name : {"Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8",
                             "Label9", "Label10", "Label12"}) {
        fonts.push_back({name, plat::SansSerif12Bold});
    }
    ExpectFonts(&classic, fonts);
    EXPECT_EQ(classic.font(), QApplication::font()) << "the window sets no font of its own";

    for (const char* name :
         {"lblSolution", "Label13", "Label14", "Label15", "Label16", "Label17"}) {
        // alignment() holds the vertical flags as well; the mask leaves the horizontal part, so
        // vertical centering can't upset the comparison.
        EXPECT_EQ(classic.findChild<QLabel*>(name)->alignment() & Qt::AlignHorizontal_Mask,
                  Qt::AlignHCenter)
            << name;
    }
    EXPECT_EQ(classic.findChild<QLabel*>("Label11")->alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
    // Compared with the system's highlight colour as it is at run time, not with a fixed value, so
    // the test holds under any colour scheme.
    EXPECT_EQ(classic.chkUnknown->palette().color(QPalette::WindowText),
              plat::System(plat::SysColor::Highlight));
    QWidget* book = classic.findChild<QWidget*>("Picture1");
    // Reads one pixel inside the picture, away from its edges, because the picture draws its
    // colour itself and has no text colour to ask for.
    EXPECT_EQ(book->grab().toImage().pixelColor(8, 8), plat::System(plat::SysColor::MenuText));
}

// Flattens the menus into lines of menu, item and object name. Comparing the whole list at once
// checks the order as well, and an extra or missing item fails too.
TEST_F(LayoutTest, ClassicWindowMenus) {
    frmPelm& classic = plat::Show<frmPelm>();
    QStringList shown;
    for (QAction* title : classic.findChild<QMenuBar*>()->actions()) {
        // Each entry of the bar must carry a menu, as it is opened here without a check.
        for (QAction* item : title->menu()->actions()) {
            shown << title->text() + " > " + item->text() + " = " + item->objectName();
        }
    }
    EXPECT_EQ(shown, (QStringList{"File > E&xit = mnuFileExit",
                                  "Edit > Change &Lever Definitions = mnuEditLever",
                                  "Help > About = mnuHelpAbout"}));
}

// The same checks as for the launcher, on the advice window: place on the screen, position and
// font of its controls, and no text cut off.
TEST_F(LayoutTest, AdviceWindow) {
    frmUnknown& advice = plat::Show<frmUnknown>();
    ExpectClientArea(advice, 4710, 3765, 5280, 3930);
    // The three images are placed like the other controls but are absent from the font list below,
    // as they show no text.
    ExpectPlaced(&advice, {
                              {"Label1", 120, 120, 5055, 615},
                              {"Image2", 480, 720, 480, 480},
                              {"Label2", 720, 840, 3615, 255},
                              {"Image3", 4080, 720, 480, 480},
                              {"Label3", 120, 1440, 5055, 975},
                              {"Image1", 120, 2640, 480, 480},
                              {"Label4", 720, 2640, 4455, 615},
                              {"cmdExit", 2040, 3360, 1335, 495},
                          });
    ExpectFonts(&advice, {
                             {"Label1", plat::SansSerif975},
                             {"Label2", plat::SansSerif12Bold},
                             {"Label3", plat::SansSerif975},
                             {"Label4", plat::WindowFont},
                             {"cmdExit", plat::SansSerif12Bold},
                         });
    EXPECT_EQ(advice.font(), QApplication::font()) << "the window sets no font of its own";
    ExpectNothingCut(&advice);
}

} // namespace
