// The four pages' layouts: every control where it belongs, with its text and font, nothing
// cut, the lines and the squares' colours.
#include "wizard_test.h"

#include "platform/controls.h"
#include "platform/twips.h"
#include "support/layout.h"

#include <QGroupBox>
#include <QLabel>

#include <vector>

namespace {

using plat::Ctl;
using plat::SansSerif12Bold;
using plat::SansSerif825;
using plat::SansSerif825Bold;
using plat::SansSerif975;
using plat::Tahoma825;
using plat::WindowFont;

using Rows = std::vector<Ctl>;

// These widgets have no common base with a text, so each kind is asked in its own way.
// QAbstractButton covers both push buttons and options; a frame's text is its title. Anything
// else, such as a square, gives an empty string.
QString TextOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        return button->text();
    }
    if (auto* frame = qobject_cast<QGroupBox*>(w)) {
        return frame->title();
    }
    return {};
}

// Each row's place, and for a row with a caption its text and font (the window's where the
// row names none); then that no text is cut.
void ExpectControls(WizardPage* page, const Rows& rows, plat::Font windowFont) {
    // A fatal assertion leaves only this helper; the calling test goes on with its next line.
    ASSERT_NE(page, nullptr);
    std::vector<Placed> placed;
    for (const Ctl& r : rows) {
        // Only name and rectangle are passed on. An option's position counts from its frame and
        // not from the page, which is why the same 120, 240 returns in frame after frame.
        placed.push_back({r.name, r.left, r.top, r.width, r.height});
    }
    ExpectPlaced(page, placed);
    for (const Ctl& r : rows) {
        QWidget* w = page->findChild<QWidget*>(r.name);
        // Rows without a caption are checked for their place alone. These are the squares, page
        // 3's raised buttons, the book picture and the solution label, whose text depends on the
        // search.
        if (!w || !r.caption) {
            continue;
        }
        EXPECT_EQ(TextOf(w), QString::fromUtf8(r.caption)) << r.name;
        // A row without a font expects the one its widget inherits from the window. On page 1 the
        // centre's "Frame2" and its options should therefore be in Tahoma 8.25, while the corner
        // frames name their own font.
        const plat::Font want = r.font.family ? r.font : windowFont;
        EXPECT_EQ(w->font().family(), want.family) << r.name;
        EXPECT_DOUBLE_EQ(w->font().pointSizeF(), want.points) << r.name;
        EXPECT_EQ(w->font().bold(), want.bold) << r.name;
    }
    // Each text that does not fit becomes a failure of its own, so one run reports all of them.
    for (const std::string& cut : CutTexts(page)) {
        ADD_FAILURE() << cut;
    }
}

// The bottom row and title, with the pillar labels where a page has them.
Rows Frame(const char* title, int titleWidth, int titleHeight, bool last = false) {
    // The title's size is passed in because it differs: 4575 by 255 on page 1, 6735 by 375 on
    // pages 3 and 4. The buttons keep their places on every page; "last" changes only the caption
    // and weight of the right one.
    return {
        {"Label1", title, 240, 240, titleWidth, titleHeight, SansSerif12Bold},
        {"cmdCancel", "Cancel", 240, 4320, 1095, 375, SansSerif825},
        {"cmdBack", "<  Back", 4560, 4320, 1095, 375, SansSerif825},
        {"cmdNext", last ? "Finish" : "Next  >", 5760, 4320, 1095, 375,
         last ? SansSerif825Bold : SansSerif825},
    };
}

// The drop moves only the four corner labels: with 120 the upper ones go from 720 to 840, in step
// with page 2's lower corner frames. The centre label and the squares stay. The squares of one
// pillar share one rectangle, so visibility alone decides which of them is seen.
Rows Diagram(int labelDrop) {
    return {
        {"Label2", "NW Pillar", 480, 720 + labelDrop, 1335, 255, SansSerif975},
        {"Label4", "NE Pillar", 5160, 720 + labelDrop, 1335, 255, SansSerif975},
        {"Label5", "SW Pillar", 480, 2520 + labelDrop, 1335, 255, SansSerif975},
        {"Label6", "SE Pillar", 5160, 2520 + labelDrop, 1335, 255, SansSerif975},
        {"Label3", "Center Pillar", 2760, 1680, 1575, 255, SansSerif975},
        {"shpNW", nullptr, 240, 1440, 495, 495},
        {"shpNWB", nullptr, 240, 1440, 495, 495},
        {"shpNWG", nullptr, 240, 1440, 495, 495},
        {"shpNE", nullptr, 4920, 1440, 495, 495},
        {"shpNEB", nullptr, 4920, 1440, 495, 495},
        {"shpNEG", nullptr, 4920, 1440, 495, 495},
        {"shpSW", nullptr, 240, 3240, 495, 495},
        {"shpSWB", nullptr, 240, 3240, 495, 495},
        {"shpSWG", nullptr, 240, 3240, 495, 495},
        {"shpSE", nullptr, 4920, 3240, 495, 495},
        {"shpSEB", nullptr, 4920, 3240, 495, 495},
        {"shpSEG", nullptr, 4920, 3240, 495, 495},
        {"shpCTRB", nullptr, 2520, 2160, 735, 735},
        {"shpCTRG", nullptr, 2520, 2160, 735, 735},
    };
}

// The platform's shapes and lines are plain widgets to Qt's lookup by type.
plat::Line* LineOf(QWidget* page, const char* name) {
    // The lookup goes by name as a plain widget and the cast then checks the type. The result is
    // null both when nothing has that name and when the widget is no line.
    return dynamic_cast<plat::Line*>(page->findChild<QWidget*>(name));
}

std::vector<plat::Shape*> Squares(QWidget* page) {
    std::vector<plat::Shape*> squares;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (auto* square = dynamic_cast<plat::Shape*>(w)) {
            squares.push_back(square);
        }
    }
    return squares;
}

// The first list is taken by value and extended, so calls can be nested and the caller's own list
// stays unchanged.
Rows Join(Rows a, const Rows& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void ExpectEtchedRule(WizardPage* page) {
    // The rule is two lines of equal length, the white one 15 further right and down than the dark
    // one. Together they look like a groove above the bottom row.
    auto* dark = LineOf(page, "Line2");
    auto* light = LineOf(page, "Line1");
    // Both lines are checked before either is used; a missing one ends this helper instead of
    // dereferencing null.
    ASSERT_TRUE(dark && light);
    EXPECT_EQ(dark->from(), plat::PxPoint(240, 4200));
    EXPECT_EQ(dark->to(), plat::PxPoint(6960, 4200));
    EXPECT_EQ(dark->color(), plat::System(plat::SysColor::WindowText));
    EXPECT_EQ(light->from(), plat::PxPoint(255, 4215));
    EXPECT_EQ(light->to(), plat::PxPoint(6975, 4215));
    EXPECT_EQ(light->color(), QColor(Qt::white));
}

// The squares of the colour pages: grey, brown and green by their names' last letter.
void ExpectSquareColours(WizardPage* page) {
    for (plat::Shape* square : Squares(page)) {
        const QString name = square->objectName();
        // Names that end in neither letter get the button-face grey. That covers the unknown
        // squares of the colour pages, such as "shpNW", and also page 3's "shpNWD" and its like.
        const QColor want = name.endsWith("B")   ? plat::Brown
                            : name.endsWith("G") ? plat::Green
                                                 : plat::System(plat::SysColor::ButtonFace);
        EXPECT_EQ(square->fill(), want) << name.toStdString();
    }
}

void ExpectCentred(WizardPage* page, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        auto* label = page->findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        // Only the horizontal centring bit is tested, so the vertical alignment is left open.
        EXPECT_TRUE(label->alignment() & Qt::AlignHCenter) << name;
    }
}

TEST_F(WizardTest, PageOneLayout) {
    frmWizard1* page = openWizard();
    // The frames are numbered NW, centre, NE, SW, SE. The centre's frame has two options and is
    // 855 high; the corner frames have a third, "Unknown", and are 240 higher, which is the step
    // from one option to the next.
    const Rows own = {
        {"Frame1", "Color", 960, 1080, 1335, 1095, SansSerif825},
        {"optNW", "Unknown", 120, 240, 1095, 255, SansSerif825},
        {"optNWB", "Brown", 120, 480, 855, 255, SansSerif825},
        {"optNWG", "Green", 120, 720, 855, 255, SansSerif825},
        {"Frame2", "Color", 3480, 2040, 1215, 855},
        {"optCTRB", "Brown", 120, 240, 855, 255},
        {"optCTRG", "Green", 120, 480, 855, 255},
        {"Frame3", "Color", 5640, 1080, 1335, 1095, SansSerif825},
        {"optNE", "Unknown", 120, 240, 1095, 255, SansSerif825},
        {"optNEB", "Brown", 120, 480, 855, 255, SansSerif825},
        {"optNEG", "Green", 120, 720, 855, 255, SansSerif825},
        {"Frame4", "Color", 960, 2880, 1335, 1095, SansSerif825},
        {"optSW", "Unknown", 120, 240, 1095, 255, SansSerif825},
        {"optSWB", "Brown", 120, 480, 855, 255, SansSerif825},
        {"optSWG", "Green", 120, 720, 855, 255, SansSerif825},
        {"Frame5", "Color", 5640, 2880, 1335, 1095, SansSerif825},
        {"optSE", "Unknown", 120, 240, 1095, 255, SansSerif825},
        {"optSEB", "Brown", 120, 480, 855, 255, SansSerif825},
        {"optSEG", "Green", 120, 720, 855, 255, SansSerif825},
    };
    ExpectControls(
        page, Join(Join(Frame("What color are the five Pillars?", 4575, 255), Diagram(0)), own),
        Tahoma825);
    ExpectEtchedRule(page);
    ExpectSquareColours(page);
    ExpectCentred(page, {"Label2", "Label3", "Label4", "Label5", "Label6"});
}

TEST_F(WizardTest, PageTwoLayout) {
    // Any unknown corner would lead here. With all four unknown the page opens with no corner
    // chosen.
    frmWizard2* page = toPage2("UUUUB");
    // Without "Unknown" the corner frames shrink from 1095 to 855 and start 120 lower than on page
    // 1, at 1200 and 3000. The centre's frame is the same on both pages.
    const Rows own = {
        {"Frame1", "Color", 960, 1200, 1335, 855, SansSerif825},
        {"optNWB", "Brown", 120, 240, 855, 255, SansSerif825},
        {"optNWG", "Green", 120, 480, 855, 255, SansSerif825},
        {"Frame2", "Color", 3480, 2040, 1215, 855},
        {"optCTRB", "Brown", 120, 240, 855, 255},
        {"optCTRG", "Green", 120, 480, 855, 255},
        {"Frame3", "Color", 5640, 1200, 1335, 855, SansSerif825},
        {"optNEB", "Brown", 120, 240, 855, 255, SansSerif825},
        {"optNEG", "Green", 120, 480, 855, 255, SansSerif825},
        {"Frame4", "Color", 960, 3000, 1335, 855, SansSerif825},
        {"optSWB", "Brown", 120, 240, 855, 255, SansSerif825},
        {"optSWG", "Green", 120, 480, 855, 255, SansSerif825},
        {"Frame5", "Color", 5640, 3000, 1335, 855, SansSerif825},
        {"optSEB", "Brown", 120, 240, 855, 255, SansSerif825},
        {"optSEG", "Green", 120, 480, 855, 255, SansSerif825},
    };
    ExpectControls(
        page,
        Join(Join(Frame("Pull Lever C.  Now what color are the five Pillars?", 6735, 255),
                  Diagram(120)),
             own),
        Tahoma825);
    ExpectEtchedRule(page);
    ExpectSquareColours(page);
    ExpectCentred(page, {"Label2", "Label3", "Label4", "Label5", "Label6"});
    // Five frames with two options each. The rows above cannot notice a surplus option, so the
    // count does.
    EXPECT_EQ(page->findChildren<QRadioButton*>().size(), 10) << "no \"Unknown\" on page 2";
}

TEST_F(WizardTest, PageThreeLayout) {
    frmWizard3* page = toPage3("BBBBB");
    // This page has its own labels and squares instead of Diagram's: there is no centre pillar and
    // the corners stand elsewhere. Each corner's "down" shape and "up" button share one rectangle,
    // as only one of them is meant to be seen.
    const Rows own = {
        {"Label2", "NW Pillar", 960, 960, 1335, 255, SansSerif975},
        {"Frame1", "Position", 1440, 1320, 1335, 855, SansSerif825},
        {"optNWU", "Up", 120, 240, 855, 255, SansSerif825},
        {"optNWD", "Down", 120, 480, 855, 255, SansSerif825},
        {"shpNWD", nullptr, 720, 1560, 495, 495},
        {"cmdNWU", nullptr, 720, 1560, 495, 495},
        {"Label4", "NE Pillar", 4680, 960, 1335, 255, SansSerif975},
        {"Frame3", "Position", 5160, 1320, 1335, 855, SansSerif825},
        {"optNEU", "Up", 120, 240, 855, 255, SansSerif825},
        {"optNED", "Down", 120, 480, 855, 255, SansSerif825},
        {"shpNED", nullptr, 4440, 1560, 495, 495},
        {"cmdNEU", nullptr, 4440, 1560, 495, 495},
        {"Label5", "SW Pillar", 960, 2520, 1335, 255, SansSerif975},
        {"Frame4", "Position", 1440, 2880, 1335, 855, SansSerif825},
        {"optSWU", "Up", 120, 240, 855, 255, SansSerif825},
        {"optSWD", "Down", 120, 480, 855, 255, SansSerif825},
        {"shpSWD", nullptr, 720, 3120, 495, 495},
        {"cmdSWU", nullptr, 720, 3120, 495, 495},
        {"Label6", "SE Pillar", 4680, 2520, 1335, 255, SansSerif975},
        {"Frame5", "Position", 5160, 2880, 1335, 855, SansSerif825},
        {"optSEU", "Up", 120, 240, 855, 255, SansSerif825},
        {"optSED", "Down", 120, 480, 855, 255, SansSerif825},
        {"shpSED", nullptr, 4440, 3120, 495, 495},
        {"cmdSEU", nullptr, 4440, 3120, 495, 495},
    };
    ExpectControls(
        page, Join(Frame("In what position (up/down) are the 4 corner pillars?", 6735, 375), own),
        Tahoma825);
    ExpectEtchedRule(page);
    ExpectSquareColours(page);
    // "Label3" is left out, because the centre's label does not exist on this page and the lookup
    // would fail on it.
    ExpectCentred(page, {"Label2", "Label4", "Label5", "Label6"});
}

TEST_F(WizardTest, PageFourLayout) {
    // This page's labels reuse names from the colour pages for other things: "Label3" to "Label10"
    // are the lever numbers 1 to 8, up the left side and then along the top.
    frmWizard4* page = openCombo();
    const Rows own = {
        {"FraSolution", "Pull the levers in this order:", 3360, 1080, 3375, 2175},
        {"lblSolution", nullptr, 240, 840, 2895, 615},
        {"Label3", "1", 480, 2880, 255, 255, SansSerif12Bold},
        {"Label4", "2", 480, 2400, 255, 255, SansSerif12Bold},
        {"Label5", "3", 480, 1920, 255, 255, SansSerif12Bold},
        {"Label6", "4", 480, 1440, 255, 255, SansSerif12Bold},
        {"Label7", "5", 720, 1080, 255, 255, SansSerif12Bold},
        {"Label8", "6", 1200, 1080, 255, 255, SansSerif12Bold},
        {"Label9", "7", 1680, 1080, 255, 255, SansSerif12Bold},
        {"Label10", "8", 2160, 1080, 255, 255, SansSerif12Bold},
        {"Label2", "C", 1080, 3120, 255, 255, SansSerif12Bold},
        {"Label12", "N", 2640, 1560, 255, 255, SansSerif12Bold},
        {"Label11", "Book", 1200, 1440, 495, 255, Tahoma825},
        {"Picture1", nullptr, 840, 1440, 255, 255},
    };
    // The window's font is larger here than on the other pages. "FraSolution" names no font in its
    // row, so it is expected to have this one.
    ExpectControls(page, Join(Frame("A Pelm lever combo has been found!", 6735, 375, true), own),
                   SansSerif975);
    ExpectEtchedRule(page);

    // The solution's row has no caption, so ExpectControls checks only its place and the font is
    // checked here.
    const QFont solution = page->lblSolution->font();
    EXPECT_EQ(solution.family(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(solution.pointSizeF(), 24);
    EXPECT_TRUE(solution.bold());
    EXPECT_TRUE(page->lblSolution->alignment() & Qt::AlignHCenter);
    // The label has to be the frame's child, because its position of 240, 840 counts from the
    // frame's corner.
    EXPECT_EQ(page->lblSolution->parentWidget(), page->FraSolution);

    // Each row gives a line's start and end. The first three draw the outline behind the lever
    // numbers, with its corner at 360, 960. The other four form a cross under the "N", whose
    // upright ends in an arrowhead at 2760, 1920. "Line7" runs into that tip while "Line6" starts
    // from it, so their ends are not interchangeable.
    ExpectLines(page, {
                          {"Line9", 360, 960, 360, 3480},
                          {"Line8", 360, 960, 2640, 960},
                          {"Line3", 360, 3480, 1920, 3480},
                          {"Line4", 2760, 1920, 2760, 2760},
                          {"Line5", 2520, 2520, 3000, 2520},
                          {"Line6", 2760, 1920, 2640, 2160},
                          {"Line7", 2880, 2160, 2760, 1920},
                      });
    // The book: a square in the menu-text colour.
    QWidget* book = page->findChild<QWidget*>("Picture1");
    ASSERT_NE(book, nullptr);
    // The widget is drawn into an image and its middle pixel read, which tests the colour that is
    // actually painted and stays clear of any edge.
    const QImage picture = book->grab().toImage();
    EXPECT_EQ(QColor(picture.pixel(picture.width() / 2, picture.height() / 2)),
              plat::System(plat::SysColor::MenuText));
}

TEST_F(WizardTest, PageTwoStartsWithNoCornerChosenAndTheCentreBrown) {
    // How page 2 is built, before page 1 writes into it.
    plat::Guard([] { plat::Show<frmWizard2>(); });
    frmWizard2* page = open<frmWizard2>();
    ASSERT_NE(page, nullptr);
    // The single comparison covers all options: the centre's brown must be chosen and every other
    // must not. Coming from page 1 would hide this state, since page 1 crosses the centre and a
    // brown one arrives green.
    for (QRadioButton* option : page->findChildren<QRadioButton*>()) {
        EXPECT_EQ(option->isChecked(), option == page->optCTRB)
            << option->objectName().toStdString();
    }
    for (plat::Shape* square : Squares(page)) {
        const QString name = square->objectName();
        // Five squares should be visible: the four corners' grey ones, whose names end in neither
        // letter, and the centre's brown one. "shpCTRG" ends in "G" and has to be hidden.
        const bool shown = (!name.endsWith("B") && !name.endsWith("G")) || name == "shpCTRB";
        EXPECT_EQ(square->isVisible(), shown) << name.toStdString();
    }
}

} // namespace
