// The classic look at device pixel ratios 1, 1.5 and 2: lines, outlines, bevels and frames are
// the 1x window scaled, to the nearest device pixel; and the plain message box.
#include "support/window_test.h"

#include "levers/frmLevers.h"
#include "platform/controls.h"
#include "screens/frmAbout.h"
#include "screens/frmPelm.h"
#include "screens/frmWizard1.h"
#include "screens/frmWizard2.h"
#include "screens/frmWizard3.h"
#include "screens/frmWizard4.h"

#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>
#include <QtMath>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr qreal Ratios[] = {1, 1.5, 2};

// A window's client area drawn at a device pixel ratio, as a high-dpi screen shows it.
QImage Render(plat::Form& window, qreal ratio) {
    QWidget* client = window.client();
    QImage image(qCeil(client->width() * ratio), qCeil(client->height() * ratio),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    client->render(&image);
    return image;
}

// A control's place in logical pixels of its window's client area.
QRect InClient(plat::Form& window, const QWidget* control) {
    return {control->mapTo(window.client(), QPoint(0, 0)), control->size()};
}

// The device pixel that holds a logical point.
QPoint Device(QPointF logical, qreal ratio) {
    return {qFloor(logical.x() * ratio), qFloor(logical.y() * ratio)};
}

// A logical edge drawn to the nearest device pixel.
bool Near(int device, qreal logical, qreal ratio) {
    return std::abs(device - logical * ratio) <= 0.5;
}

// Device pixels [first, end) along one axis.
struct Run {
    int first = 0, end = 0;
    bool empty() const { return end <= first; }
};

// The run of pixels of `colour` through `at` along an axis; empty when `at` has another colour.
Run RunThrough(const QImage& image, QPoint at, Qt::Orientation along, const QColor& colour) {
    const QPoint step = along == Qt::Horizontal ? QPoint(1, 0) : QPoint(0, 1);
    const auto is = [&](QPoint p) {
        return image.rect().contains(p) && image.pixel(p) == colour.rgb();
    };
    if (!is(at)) {
        return {};
    }
    QPoint a = at;
    QPoint b = at;
    while (is(a - step)) {
        a -= step;
    }
    while (is(b + step)) {
        b += step;
    }
    return along == Qt::Horizontal ? Run{a.x(), b.x() + 1} : Run{a.y(), b.y() + 1};
}

std::string At(qreal ratio, const QString& name) {
    return "ratio " + std::to_string(ratio) + ", " + name.toStdString();
}

// A straight line's pixels, a logical rectangle, drawn solid in `colour`: full length and
// width, each edge at the nearest device pixel. It is probed a quarter along its length, away
// from the lines that cross others in the middle.
void ExpectBand(const QImage& image, qreal ratio, const QRect& band, const QColor& colour,
                const std::string& what) {
    const bool horizontal = band.width() >= band.height();
    const QPointF probe =
        horizontal ? QPointF(band.x() + band.width() / 4 + 0.5, band.y() + band.height() / 2.0)
                   : QPointF(band.x() + band.width() / 2.0, band.y() + band.height() / 4 + 0.5);
    const QPoint at = Device(probe, ratio);
    const Run x = RunThrough(image, at, Qt::Horizontal, colour);
    const Run y = RunThrough(image, at, Qt::Vertical, colour);
    ASSERT_FALSE(x.empty() || y.empty()) << what << ": not drawn";
    EXPECT_TRUE(Near(x.first, band.left(), ratio) && Near(x.end, band.right() + 1, ratio))
        << what << ": drawn from x " << x.first << " to " << x.end;
    EXPECT_TRUE(Near(y.first, band.top(), ratio) && Near(y.end, band.bottom() + 1, ratio))
        << what << ": drawn from y " << y.first << " to " << y.end;
}

// The pixels a line covers when it is horizontal or vertical.
QRect Band(const plat::Line& line) {
    const QPoint a = line.from();
    const QPoint b = line.to();
    return {std::min(a.x(), b.x()), std::min(a.y(), b.y()),
            std::abs(b.x() - a.x()) + line.lineWidth(), std::abs(b.y() - a.y()) + line.lineWidth()};
}

std::vector<plat::Line*> Lines(plat::Form& window) {
    std::vector<plat::Line*> lines;
    for (QWidget* w : window.client()->findChildren<QWidget*>()) {
        if (auto* line = dynamic_cast<plat::Line*>(w)) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Every line: straight ones solid over their whole length and one logical pixel (their given
// width) wide, slanted ones reaching both ends.
void ExpectLinesScale(plat::Form& window) {
    const std::vector<plat::Line*> lines = Lines(window);
    ASSERT_FALSE(lines.empty());
    for (qreal ratio : Ratios) {
        const QImage image = Render(window, ratio);
        for (const plat::Line* line : lines) {
            const std::string what = At(ratio, line->objectName());
            const QPoint a = line->from();
            const QPoint b = line->to();
            if (a.x() == b.x() || a.y() == b.y()) {
                ExpectBand(image, ratio, Band(*line), line->color(), what);
                continue;
            }
            for (QPoint end : {a, b}) {
                const QPoint at = Device(QPointF(end) + QPointF(0.5, 0.5), ratio);
                EXPECT_EQ(image.pixel(at), line->color().rgb())
                    << what << ": end " << end.x() << "," << end.y() << " not drawn";
            }
        }
    }
}

// An etched rule: the dark line and the light line just below it touch at every ratio.
void ExpectEtched(plat::Form& window, const char* dark, const char* light) {
    auto* upper = window.findChild<plat::Line*>(dark);
    auto* lower = window.findChild<plat::Line*>(light);
    ASSERT_TRUE(upper && lower);
    for (qreal ratio : Ratios) {
        const QImage image = Render(window, ratio);
        const QRect band = Band(*upper);
        const QPoint at = Device(QPointF(band.center().x() + 0.5, band.y() + 0.5), ratio);
        const Run top = RunThrough(image, at, Qt::Vertical, upper->color());
        const Run below = RunThrough(image, QPoint(at.x(), top.end), Qt::Vertical, lower->color());
        EXPECT_FALSE(top.empty() || below.empty()) << At(ratio, "etched rule");
        EXPECT_EQ(below.first, top.end) << At(ratio, "etched rule: the two lines touch");
    }
}

class LookTest : public WindowTest {};

TEST_F(LookTest, WizardPageLinesScale) {
    for (plat::Form* page :
         std::initializer_list<plat::Form*>{&plat::Show<frmWizard1>(), &plat::Show<frmWizard2>(),
                                            &plat::Show<frmWizard3>(), &plat::Show<frmWizard4>()}) {
        SCOPED_TRACE(page->metaObject()->className());
        ExpectLinesScale(*page);
        ExpectEtched(*page, "Line2", "Line1");
    }
}

TEST_F(LookTest, ClassicWindowRoomPlanScales) {
    ExpectLinesScale(plat::Show<frmPelm>());
}

TEST_F(LookTest, AboutBoxEtchedRuleScales) {
    frmAbout& about = plat::Show<frmAbout>();
    ExpectLinesScale(about);
    ExpectEtched(about, "Line1_1", "Line1_0");
}

// A square's outline, one logical pixel in the window-text colour, encloses its fill: through
// its middle row and column the pixels run outline, fill, outline, and nothing outside.
void ExpectOutlined(const QImage& image, qreal ratio, const QRect& box, const QColor& fill,
                    const std::string& what) {
    const QColor outline = plat::System(plat::SysColor::WindowText);
    const QPoint middle = Device(QPointF(box.center()) + QPointF(0.5, 0.5), ratio);
    for (Qt::Orientation along : {Qt::Horizontal, Qt::Vertical}) {
        const bool x = along == Qt::Horizontal;
        const int low = x ? box.left() : box.top();
        const int high = x ? box.right() : box.bottom();
        const Run inside = RunThrough(image, middle, along, fill);
        ASSERT_FALSE(inside.empty()) << what << ": no fill";
        const auto at = [&](int i) { return x ? QPoint(i, middle.y()) : QPoint(middle.x(), i); };
        const Run before = RunThrough(image, at(inside.first - 1), along, outline);
        const Run after = RunThrough(image, at(inside.end), along, outline);
        EXPECT_FALSE(before.empty() || after.empty()) << what << ": fill outside the outline";
        EXPECT_TRUE(Near(before.first, low, ratio) && Near(before.end, low + 1, ratio))
            << what << ": outline before the fill " << before.first << " to " << before.end;
        EXPECT_TRUE(Near(after.first, high, ratio) && Near(after.end, high + 1, ratio))
            << what << ": outline after the fill " << after.first << " to " << after.end;
    }
}

void ExpectSquaresOutlined(plat::Form& window, int atLeast) {
    std::vector<const plat::Shape*> shown;
    for (QWidget* w : window.client()->findChildren<QWidget*>()) {
        if (auto* square = dynamic_cast<plat::Shape*>(w); square && square->isVisible()) {
            shown.push_back(square);
        }
    }
    EXPECT_GE(static_cast<int>(shown.size()), atLeast);
    for (qreal ratio : Ratios) {
        const QImage image = Render(window, ratio);
        for (const plat::Shape* square : shown) {
            ExpectOutlined(image, ratio, InClient(window, square), square->fill(),
                           At(ratio, square->objectName()));
        }
    }
}

TEST_F(LookTest, SquareOutlinesEncloseTheirFill) {
    frmWizard1& page1 = plat::Show<frmWizard1>();
    click(page1.optNWB);
    click(page1.optSEG);
    ExpectSquaresOutlined(page1, 5);
    page1.Unload();

    frmPelm& classic = plat::Show<frmPelm>();
    click(classic.optNEGreen);
    ExpectSquaresOutlined(classic, 5);

    frmWizard3& page3 = plat::Show<frmWizard3>();
    ExpectSquaresOutlined(page3, 4);
}

// A raised bevel around `box`, one logical pixel a ring: light outside at the top and left, at
// the bottom and right a shadow outside as dark as a square's outline and a dark ring inside.
void ExpectRaised(const QImage& image, qreal ratio, const QRect& box, const std::string& what) {
    const QPalette palette = QApplication::palette();
    const QColor light = palette.color(QPalette::Active, QPalette::Light);
    const QColor shadow = palette.color(QPalette::Active, QPalette::Shadow);
    const QColor dark = palette.color(QPalette::Active, QPalette::Dark);
    ASSERT_LE(qGray(shadow.rgb()), qGray(plat::System(plat::SysColor::WindowText).rgb()));
    ASSERT_LT(qGray(dark.rgb()), qGray(plat::System(plat::SysColor::ButtonFace).rgb()));
    const QPoint middle = Device(QPointF(box.center()) + QPointF(0.5, 0.5), ratio);
    for (Qt::Orientation along : {Qt::Horizontal, Qt::Vertical}) {
        const bool x = along == Qt::Horizontal;
        const int low = x ? box.left() : box.top();
        const int high = x ? box.right() : box.bottom();
        const auto at = [&](qreal logical) {
            const QPoint p = Device(QPointF(logical + 0.5, logical + 0.5), ratio);
            return x ? QPoint(p.x(), middle.y()) : QPoint(middle.x(), p.y());
        };
        const Run lit = RunThrough(image, at(low), along, light);
        const Run outer = RunThrough(image, at(high), along, shadow);
        const Run inner = RunThrough(image, at(high - 1), along, dark);
        EXPECT_TRUE(Near(lit.first, low, ratio) && Near(lit.end, low + 1, ratio))
            << what << ": light edge " << lit.first << " to " << lit.end;
        EXPECT_TRUE(Near(outer.first, high, ratio) && Near(outer.end, high + 1, ratio))
            << what << ": shadow " << outer.first << " to " << outer.end;
        EXPECT_TRUE(Near(inner.first, high - 1, ratio) && inner.end == outer.first)
            << what << ": dark ring " << inner.first << " to " << inner.end;
    }
}

TEST_F(LookTest, ButtonsAreRaisedEnabledOrNot) {
    frmWizard3& page3 = plat::Show<frmWizard3>();
    click(page3.optNEU);
    ASSERT_TRUE(page3.cmdNEU->isVisible());
    ASSERT_FALSE(page3.cmdNEU->isEnabled());
    for (qreal ratio : Ratios) {
        const QImage image = Render(page3, ratio);
        ExpectRaised(image, ratio, InClient(page3, page3.cmdNEU), At(ratio, "cmdNEU"));
        ExpectRaised(image, ratio, InClient(page3, page3.cmdNext), At(ratio, "cmdNext"));
    }
    page3.Unload();

    frmWizard4& page4 = plat::Show<frmWizard4>();
    ASSERT_FALSE(page4.cmdCancel->isEnabled());
    for (qreal ratio : Ratios) {
        ExpectRaised(Render(page4, ratio), ratio, InClient(page4, page4.cmdCancel),
                     At(ratio, "cmdCancel"));
    }
}

// The rows of a frame's top line, found right of its caption: the dark line and the light one
// below it, as device rows [first, end) of the rendering.
Run FrameLine(const QImage& image, qreal ratio, const QRect& frame) {
    const QColor face = plat::System(plat::SysColor::ButtonFace);
    const QPoint from = Device(QPointF(frame.right() - 2.5, frame.top()), ratio);
    for (int y = from.y(); y < from.y() + qCeil(frame.height() * ratio); ++y) {
        if (image.pixel(from.x(), y) != face.rgb()) {
            const Run dark = RunThrough(image, QPoint(from.x(), y), Qt::Vertical,
                                        QColor::fromRgb(image.pixel(from.x(), y)));
            const QPoint below(from.x(), dark.end);
            const Run light =
                RunThrough(image, below, Qt::Vertical, QColor::fromRgb(image.pixel(below)));
            return {dark.first, light.end};
        }
    }
    return {};
}

// The device rows that hold dark caption ink in a frame, above its first control.
Run CaptionInk(const QImage& image, qreal ratio, const QRect& frame, int firstControlTop) {
    Run ink{-1, -1};
    const QPoint topLeft = Device(frame.topLeft(), ratio);
    const int right = qFloor((frame.right() - 3) * ratio);
    for (int y = topLeft.y(); y < qFloor(firstControlTop * ratio); ++y) {
        for (int x = topLeft.x(); x < right; ++x) {
            if (qGray(image.pixel(x, y)) < 96) {
                ink.first = ink.first < 0 ? y : ink.first;
                ink.end = y + 1;
                break;
            }
        }
    }
    return ink;
}

// Each frame's caption sits on its top line, and the controls inside lie wholly below it.
void ExpectFramesHoldBelowTheirLine(plat::Form& window) {
    const auto frames = window.client()->findChildren<QGroupBox*>();
    ASSERT_FALSE(frames.empty());
    for (qreal ratio : Ratios) {
        const QImage image = Render(window, ratio);
        for (QGroupBox* frame : frames) {
            const std::string what = At(ratio, frame->objectName());
            const QRect box = InClient(window, frame);
            int first = box.bottom();
            for (QWidget* control : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                first = std::min(first, InClient(window, control).top());
            }
            const Run line = FrameLine(image, ratio, box);
            const Run ink = CaptionInk(image, ratio, box, first);
            ASSERT_FALSE(line.empty() || ink.empty()) << what;
            EXPECT_LT(ink.first, line.first) << what << ": the caption reaches above the line";
            EXPECT_GT(ink.end, line.end) << what << ": the caption reaches below the line";
            EXPECT_LE(line.end, first * ratio) << what << ": a control touches the frame's line";
        }
    }
}

TEST_F(LookTest, FrameCaptionsSitOnTheLineAndControlsBelowIt) {
    for (const std::function<plat::Form&()>& open : std::vector<std::function<plat::Form&()>>{
             []() -> plat::Form& { return plat::Show<frmWizard1>(); },
             []() -> plat::Form& { return plat::Show<frmWizard2>(); },
             []() -> plat::Form& { return plat::Show<frmWizard3>(); },
             []() -> plat::Form& { return plat::Show<frmWizard4>(); },
             []() -> plat::Form& { return plat::Show<frmPelm>(); },
             []() -> plat::Form& { return plat::Show<frmLevers>(); },
         }) {
        plat::Form& window = open();
        SCOPED_TRACE(window.metaObject()->className());
        ExpectFramesHoldBelowTheirLine(window);
        window.Unload();
        settle();
    }
}

TEST_F(LookTest, MessageBoxHasAPlainOkAndEvenMargins) {
    plat::SetMessageBoxHandler({});
    const QString text = "System Information Is Unavailable At This Time";
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = true;
        const auto buttons = box->buttons();
        ASSERT_EQ(buttons.size(), 1);
        QAbstractButton* ok = buttons.front();
        EXPECT_EQ(ok->text(), "OK");
        EXPECT_TRUE(ok->icon().isNull()) << "the OK button carries an icon";
        EXPECT_TRUE(box->iconPixmap().isNull());
        EXPECT_EQ(box->windowTitle(), "PelmUtil");
        QLabel* label = nullptr;
        for (QLabel* l : box->findChildren<QLabel*>()) {
            label = l->text() == text ? l : label;
        }
        ASSERT_NE(label, nullptr);
        const int left = label->x();
        const int right = box->width() - left - label->fontMetrics().horizontalAdvance(text);
        EXPECT_NEAR(left, right, 1) << "the text is indented";
        const QRect button(ok->mapTo(box, QPoint(0, 0)), ok->size());
        EXPECT_NEAR(button.left(), box->width() - button.right() - 1, 1)
            << "the OK button is centred";
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    plat::MsgBox(text);
    EXPECT_TRUE(seen);
}

} // namespace
