#include "platform/style.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace plat {

namespace {

// The four shades of a bevel, outer ring first.
struct Shades {
    QColor outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
};

// Two rings of shades around an optional fill, as the classic look draws raised and sunken
// edges.
void DrawBevel(QPainter& p, const QRect& r, const Shades& s, const QColor* fill = nullptr) {
    const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
    if (w < 4 || h < 4) {
        return;
    }
    if (fill) {
        FillPixels(p, r.adjusted(2, 2, -2, -2), *fill);
    }
    FillPixels(p, {x, y, w - 1, 1}, s.outerTopLeft);
    FillPixels(p, {x, y, 1, h - 1}, s.outerTopLeft);
    FillPixels(p, {x, y + h - 1, w, 1}, s.outerBottomRight);
    FillPixels(p, {x + w - 1, y, 1, h}, s.outerBottomRight);
    FillPixels(p, {x + 1, y + 1, w - 3, 1}, s.innerTopLeft);
    FillPixels(p, {x + 1, y + 1, 1, h - 3}, s.innerTopLeft);
    FillPixels(p, {x + 1, y + h - 2, w - 2, 1}, s.innerBottomRight);
    FillPixels(p, {x + w - 2, y + 1, 1, h - 2}, s.innerBottomRight);
}

// A classic bevel keeps its shades when its control is disabled; only the caption greys.
QPalette::ColorGroup BevelGroup(const QStyleOption& option) {
    const QPalette::ColorGroup group = option.palette.currentColorGroup();
    return group == QPalette::Disabled ? QPalette::Active : group;
}

// The built-in "Windows" style draws its bevels and frames one device pixel wide; this draws
// them one logical pixel wide, so that they scale with the window.
class ClassicStyle : public QProxyStyle {
public:
    ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

    using QProxyStyle::polish;
    void polish(QPalette& palette) override {
        QProxyStyle::polish(palette);
        // A raised edge ends in the classic black shadow, so that a raised square stands out
        // against a flat one with a thin outline.
        palette.setColor(QPalette::Shadow, Qt::black);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_IndicatorCheckBox) {
            // The built-in check box draws its mark scaled; only its sunken box is redrawn.
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            const QPalette& pal = option->palette;
            const QPalette::ColorGroup g = BevelGroup(*option);
            DrawBevel(*painter, option->rect,
                      {pal.color(g, QPalette::Dark), pal.color(g, QPalette::Light),
                       pal.color(g, QPalette::Shadow), pal.color(g, QPalette::Midlight)});
        } else if (!drawLogical(element, *option, *painter)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    }

private:
    // Draws the bevels and frames of buttons and frames; false for any other element.
    static bool drawLogical(PrimitiveElement element, const QStyleOption& option, QPainter& p) {
        const QPalette& pal = option.palette;
        const QPalette::ColorGroup g = BevelGroup(option);
        const auto shade = [&](QPalette::ColorRole role) { return pal.color(g, role); };
        const QRect& r = option.rect;
        switch (element) {
        case PE_PanelButtonCommand: {
            const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
            const State state = option.state;
            if (!button || ((state & State_On) && !(state & State_Sunken))) {
                return false; // a latched toggle button keeps its dithered face
            }
            const QColor face = shade(QPalette::Button);
            if ((button->features & QStyleOptionButton::DefaultButton) && (state & State_Sunken)) {
                FillPixels(p, r, face);
                DrawOutline(p, r, shade(QPalette::Dark));
            } else if (state & (State_Raised | State_Sunken)) {
                const QColor light = shade(QPalette::Light);
                const QColor dark = shade(QPalette::Dark);
                const QColor shadow = shade(QPalette::Shadow);
                DrawBevel(p, r,
                          (state & State_Sunken) ? Shades{shadow, light, dark, face}
                                                 : Shades{light, shadow, face, dark},
                          &face);
            } else {
                FillPixels(p, r, face);
            }
            return true;
        }
        case PE_FrameDefaultButton:
            DrawOutline(p, r, shade(QPalette::Shadow));
            return true;
        case PE_FrameGroupBox: {
            const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option);
            if (!frame || (frame->features & QStyleOptionFrame::Flat)) {
                return false;
            }
            // Etched: a dark ring with a light one a pixel to the lower right.
            const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
            const QColor light = shade(QPalette::Light);
            DrawOutline(p, {x, y, w - 1, h - 1}, shade(QPalette::Dark));
            FillPixels(p, {x + 1, y + 1, w - 3, 1}, light);
            FillPixels(p, {x + 1, y + 2, 1, h - 4}, light);
            FillPixels(p, {x, y + h - 1, w, 1}, light);
            FillPixels(p, {x + w - 1, y, 1, h - 1}, light);
            return true;
        }
        default:
            return false;
        }
    }
};

} // namespace

void SetupStyle() {
    QApplication::setStyle(new ClassicStyle); // the application owns its style
}

void FillPixels(QPainter& painter, const QRect& pixels, const QColor& color) {
    if (pixels.isEmpty()) {
        return;
    }
    const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(pixels, color);
    painter.setRenderHint(QPainter::Antialiasing, smooth);
}

void DrawOutline(QPainter& painter, const QRect& box, const QColor& color) {
    const int x = box.x(), y = box.y(), w = box.width(), h = box.height();
    FillPixels(painter, {x, y, w, 1}, color);
    FillPixels(painter, {x, y + h - 1, w, 1}, color);
    FillPixels(painter, {x, y + 1, 1, h - 2}, color);
    FillPixels(painter, {x + w - 1, y + 1, 1, h - 2}, color);
}

} // namespace plat
