/*
 * Builds and paints the controls of a fixed-layout Qt window: the makers that take a Ctl row turn
 * it into a standard widget, while Shape, Line and PictureBox paint themselves. Those makers go
 * through Place, which names, positions and fonts the widget, and then add what their kind needs.
 * Ownership lies with the parent passed in; callers get a plain pointer. One-line labels carry
 * their starting font as a property, which ties MakeOneLineLabel to later SetOneLineText calls.
 * GrowCutLabels belongs after the layout is built, since it judges free room by the siblings
 * present.
 */
#include "platform/controls.h"

#include "platform/style.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace plat {

namespace {

// Returns the pointer it was given, so a maker can create and place in one expression. A row
// without a font family leaves the widget with the font it inherits.
template <class W> W* Place(W* widget, const Ctl& row) {
    widget->setObjectName(QString::fromLatin1(row.name));
    widget->setGeometry(PxRect(row.left, row.top, row.width, row.height));
    if (row.font.family) {
        SetFont(widget, row.font);
    }
    return widget;
}

// A command button whose caption wraps at word boundaries when one line is too narrow.
class Button : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString caption = option.text;
        // The style draws the button without text here; the saved caption is drawn separately
        // below, because only that call can pass the word-wrap flag.
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
        // Where the style hides shortcut underlines, the ampersand is still removed from the
        // caption but no underline is drawn.
        if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this)) {
            flags |= Qt::TextHideMnemonic;
        }
        QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        if (option.state & (QStyle::State_Sunken | QStyle::State_On)) {
            // A pressed button's caption moves down and right with its face.
            area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
        }
        style()->drawItemText(&painter, area, flags, option.palette, isEnabled(), caption,
                              QPalette::ButtonText);
    }
};

QString Caption(const Ctl& row) {
    return QString::fromUtf8(row.caption ? row.caption : "");
}

// The font a one-line label was made with, before any text shrank it.
constexpr const char* GivenFont = "plat_givenFont";

// The width a text takes on one line: its advance, or its ink where that reaches further.
int Needed(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1);
}

int Needed(QFont font, double points, const QString& text) {
    font.setPointSizeF(points);
    return Needed(font, text);
}

} // namespace

QPushButton* MakeButton(QWidget* parent, const Ctl& row) {
    auto* button = Place(new Button(Caption(row), parent), row);
    // Inside a dialog a push button is auto-default, so Enter could press whichever one has the
    // focus; this turns that off.
    button->setAutoDefault(false);
    return button;
}

QLabel* MakeLabel(QWidget* parent, const Ctl& row, Align align) {
    auto* label = Place(new QLabel(Caption(row), parent), row);
    // Without this QLabel guesses the format, and a caption that looks like markup would be
    // rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment((align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    return label;
}

QLabel* MakeOneLineLabel(QWidget* parent, const Ctl& row) {
    QLabel* label = MakeLabel(parent, row, Align::Center);
    label->setWordWrap(false);
    // Taken after Place has applied the row's font. SetOneLineText starts from this copy each
    // time, so a short text after a long one returns to full size instead of inheriting the
    // shrunken font.
    label->setProperty(GivenFont, label->font());
    return label;
}

void SetOneLineText(QLabel* label, const QString& text) {
    const QVariant given = label->property(GivenFont);
    QFont font = given.isValid() ? given.value<QFont>() : label->font();
    const int room = label->contentsRect().width();
    const int needed = Needed(font, text);
    if (needed > room) {
        // Widths grow about in step with the size, but hinting rounds them: start a little
        // above the estimate and step down until the text fits.
        constexpr double Step = 0.25;
        // At 12 points with room 90 and needed 100 the estimate is 10.8, rounded up to 11.0 on the
        // quarter-point grid, plus one step: 11.25. The min keeps the first try at least one step
        // below the given size, which is already known not to fit.
        double points = std::min(font.pointSizeF() - Step,
                                 std::ceil(font.pointSizeF() * room / needed / Step) * Step + Step);
        // A step is taken only from above 0.25, so the size stays positive and the loop ends even
        // when the text can't fit at any size.
        while (points > Step && Needed(font, points, text) > room) {
            points -= Step;
        }
        font.setPointSizeF(points);
    }
    label->setFont(font);
    label->setText(text);
}

QGroupBox* MakeFrame(QWidget* parent, const Ctl& row) {
    return Place(new QGroupBox(Caption(row), parent), row);
}

QRadioButton* MakeOption(QWidget* frame, const Ctl& row) {
    return Place(new QRadioButton(Caption(row), frame), row);
}

QCheckBox* MakeCheck(QWidget* parent, const Ctl& row) {
    return Place(new QCheckBox(Caption(row), parent), row);
}

void SetFont(QWidget* widget, const Font& font) {
    widget->setFont(ToQFont(font));
}

// Sets three roles because widget kinds draw their text with different ones: a label uses
// WindowText, the Button above ButtonText.
void SetTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

void SetBackColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    // A plain child widget doesn't paint its Window colour by itself; without this flag the new
    // colour would not show.
    widget->setAutoFillBackground(true);
}

void SetOption(QRadioButton* option, bool chosen) {
    if (option->isChecked() == chosen) {
        return;
    }
    if (chosen) {
        option->setChecked(true);
        return;
    }
    // An auto-exclusive radio button that is checked ignores setChecked(false). Lifting the flag
    // for the moment lets it clear, which can leave its group with no option chosen.
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

// Reads the application palette on each call, so a colour fetched while painting follows a palette
// change. A value outside the cases gives an invalid QColor.
QColor System(SysColor color) {
    const QPalette palette = QApplication::palette();
    switch (color) {
    case SysColor::ButtonFace:
        return palette.color(QPalette::Button);
    case SysColor::WindowText:
        return palette.color(QPalette::WindowText);
    case SysColor::Highlight:
        return palette.color(QPalette::Highlight);
    case SysColor::MenuText:
        return palette.color(QPalette::WindowText);
    }
    return {};
}

Shape::Shape(QWidget* parent, const char* name, int left, int top, int width, int height,
             QColor fill)
    : QWidget(parent), fill_(fill) {
    setObjectName(QString::fromLatin1(name));
    setGeometry(PxRect(left, top, width, height));
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The fill covers the whole rectangle, so the outline has to come second.
    FillPixels(painter, rect(), fill_);
    DrawOutline(painter, rect(), System(SysColor::WindowText));
}

Line::Line(QWidget* parent, const char* name, int x1, int y1, int x2, int y2, QColor color,
           int widthPx)
    : QWidget(parent), from_(PxPoint(x1, y1)), to_(PxPoint(x2, y2)), color_(color),
      width_(widthPx) {
    setObjectName(QString::fromLatin1(name));
    // The widget covers the line's whole bounding box; mouse events pass through it to what lies
    // beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The box of the line's pixels: both ends included, the width growing down and right.
    const QPoint topLeft(std::min(from_.x(), to_.x()), std::min(from_.y(), to_.y()));
    // Ends at (10,5) and (14,5) with width 2 give a box of 6 by 2 pixels: the distance of 4 plus
    // the width across, 0 plus the width down.
    const QSize size(std::abs(to_.x() - from_.x()) + width_,
                     std::abs(to_.y() - from_.y()) + width_);
    setGeometry(QRect(topLeft, size));
}

void Line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The ends are stored in the parent's coordinates, while painting uses the widget's own. A
    // slanted line therefore relies on the widget staying where the constructor put it.
    const QPoint a = from_ - pos();
    const QPoint b = to_ - pos();
    if (a.x() == b.x() || a.y() == b.y()) {
        FillPixels(painter, rect(), color_);
        return;
    }
    // A slanted line steps from end to end one pixel at a time, each a square of its width.
    const int dx = std::abs(b.x() - a.x());
    const int dy = -std::abs(b.y() - a.y());
    const QPoint step(b.x() > a.x() ? 1 : -1, b.y() > a.y() ? 1 : -1);
    // Bresenham's algorithm for all directions, with dy held negative. From (0,0) to (4,2), dx is
    // 4, dy is -2 and error starts at 2; the squares land on (0,0), (1,1), (2,1), (3,2) and (4,2).
    int error = dx + dy;
    for (QPoint p = a;;) {
        FillPixels(painter, QRect(p, QSize(width_, width_)), color_);
        if (p == b) {
            break;
        }
        // Fixed before both tests: the first may change error, and the second must still judge the
        // old value. Both can pass in one round, giving a diagonal step.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.rx() += step.x();
        }
        if (twice <= dx) {
            error += dx;
            p.ry() += step.y();
        }
    }
}

PictureBox::PictureBox(QWidget* parent, const char* name, int left, int top, int width, int height,
                       QColor fill, QPixmap picture)
    : QWidget(parent), fill_(fill), picture_(std::move(picture)) {
    setObjectName(QString::fromLatin1(name));
    setGeometry(PxRect(left, top, width, height));
}

// Uses the size in logical pixels, so a high-density pixmap doesn't enlarge the widget by its
// pixel ratio. A null picture leaves the size as it was.
void PictureBox::autoSize() {
    if (!picture_.isNull()) {
        resize(picture_.deviceIndependentSize().toSize());
    }
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), fill_);
    if (!picture_.isNull()) {
        // Drawn unscaled from the top left corner: a larger picture is clipped by the widget, and
        // the fill shows around a smaller one or through its transparent parts.
        painter.drawPixmap(0, 0, picture_);
    }
}

QLabel* MakeImage(QWidget* parent, const char* name, int left, int top, int width, int height,
                  const QPixmap& picture) {
    auto* image = new QLabel(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->setGeometry(PxRect(left, top, width, height));
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setPixmap(picture);
    return image;
}

// Makes wrapped labels taller where their text needs more lines than fit. Labels are taken in
// turn, so one that has grown can block the next. Width and position never change, and a label
// without room stays cut.
void GrowCutLabels(QWidget& root) {
    for (QLabel* label : root.findChildren<QLabel*>()) {
        if (!label->wordWrap() || label->text().isEmpty()) {
            continue;
        }
        const int needed = label->heightForWidth(label->width());
        if (needed <= label->height()) {
            continue;
        }
        // Includes the area the label already covers, so a sibling overlapping it beforehand, even
        // a hidden one or a shape behind it, also prevents growth.
        const QRect grown(label->pos(), QSize(label->width(), needed));
        bool free = true;
        for (QObject* sibling : label->parentWidget()->children()) {
            auto* other = qobject_cast<QWidget*>(sibling);
            // Child windows are skipped because their geometry is in screen coordinates, not the
            // parent's.
            if (other && other != label && !other->isWindow() &&
                other->geometry().intersects(grown)) {
                free = false;
                break;
            }
        }
        if (free) {
            label->resize(grown.size());
        }
    }
}

} // namespace plat
