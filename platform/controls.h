// The controls the windows are built from, placed in twips, and the looks they share.
#pragma once

#include "platform/fonts.h"

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace plat {

// One row of a window's layout table: name, caption, left, top, width, height (twips), font.
struct Ctl {
    const char* name;
    const char* caption;
    int left, top, width, height;
    Font font = WindowFont;
};

enum class Align { Left, Center };

QPushButton* MakeButton(QWidget* parent, const Ctl& row);
QLabel* MakeLabel(QWidget* parent, const Ctl& row, Align align = Align::Left);
QGroupBox* MakeFrame(QWidget* parent, const Ctl& row);
QRadioButton* MakeOption(QWidget* frame, const Ctl& row);
QCheckBox* MakeCheck(QWidget* parent, const Ctl& row);

// A centred label on one line, for a text without blanks. SetOneLineText shows the whole text
// there, in the row's font made smaller only as far as the text needs to fit the label's width.
QLabel* MakeOneLineLabel(QWidget* parent, const Ctl& row);
void SetOneLineText(QLabel* label, const QString& text);

// Sets the font of a window or control; a window font is inherited by controls that name none.
void SetFont(QWidget* widget, const Font& font);
void SetTextColor(QWidget* widget, const QColor& color);
void SetBackColor(QWidget* widget, const QColor& color);

// Chooses or clears an option; clearing may leave its frame with no option chosen.
void SetOption(QRadioButton* option, bool chosen);

// The system colours.
enum class SysColor { ButtonFace, WindowText, Highlight, MenuText };
QColor System(SysColor color);

// The colours of the pillar squares.
inline const QColor Brown{128, 64, 0};
inline const QColor Green{0, 128, 0};

// A filled, opaque square shape with a one-pixel outline in the window-text colour.
class Shape : public QWidget {
    Q_OBJECT
public:
    Shape(QWidget* parent, const char* name, int left, int top, int width, int height, QColor fill);
    QColor fill() const { return fill_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
};

// A straight line between two points, given in twips relative to its parent; both ends are
// drawn, and a line wider than one pixel grows down and to the right.
class Line : public QWidget {
    Q_OBJECT
public:
    Line(QWidget* parent, const char* name, int x1, int y1, int x2, int y2,
         QColor color = System(SysColor::WindowText), int widthPx = 1);
    QPoint from() const { return from_; }
    QPoint to() const { return to_; }
    QColor color() const { return color_; }
    int lineWidth() const { return width_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint from_, to_; // in the parent's pixels
    QColor color_;
    int width_;
};

// A borderless box filled with a colour, showing a picture unscaled at its top-left corner;
// it may hold other controls.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(QWidget* parent, const char* name, int left, int top, int width, int height,
               QColor fill, QPixmap picture = {});
    const QPixmap& picture() const { return picture_; }
    // Sizes the box to its picture.
    void autoSize();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    QPixmap picture_;
};

// A picture with a transparent background, shown unscaled at the top-left of its place.
QLabel* MakeImage(QWidget* parent, const char* name, int left, int top, int width, int height,
                  const QPixmap& picture);

// Lets each word-wrapped label below `root` whose text needs more height than it has grow
// downward to show its last line, when the grown label overlaps no other control.
void GrowCutLabels(QWidget& root);

} // namespace plat
