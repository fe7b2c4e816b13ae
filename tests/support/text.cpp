/*
 * Draws widgets and bare text into white images and measures the dark pixels, so that a test
 * judges text by what was painted. Images are sized in device pixels but carry their ratio, so
 * painting works in logical units while the pixel scans work in device units. ExpectShownWhole()
 * joins the two: it draws a label as it is and the same text unclipped, then compares their ink
 * boxes.
 */
#include "text.h"

#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

namespace {

QImage White(QSize logical, double ratio) {
    // Rounding up keeps a fractional last row or column: 15 logical pixels at 1.5 make 22.5, so 23
    // device pixels.
    QImage image(QSize(std::ceil(logical.width() * ratio), std::ceil(logical.height() * ratio)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

} // namespace

QImage Rendered(QWidget* widget, double ratio) {
    QImage image = White(widget->size(), ratio);
    widget->render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

QImage RenderedText(const QFont& font, const QString& text, double ratio) {
    const QFontMetrics metrics(font);
    QImage image =
        White(QSize(metrics.horizontalAdvance(text), metrics.height()) + QSize(20, 20), ratio);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(10, 10 + metrics.ascent(), text);
    return image;
}

int DarkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            dark += qGray(image.pixel(x, y)) < 128;
        }
    }
    return dark;
}

QRect InkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                // Uniting a null rectangle with a pixel gives that pixel, so the first dark one
                // starts the box; an image without ink returns a null box.
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

void ExpectShownWhole(QLabel* label) {
    const std::string what =
        label->objectName().toStdString() + " \"" + label->text().toStdString() + "\"";
    EXPECT_FALSE(label->wordWrap()) << what;
    EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << what;
    const QFontMetrics metrics(label->font());
    EXPECT_LE(metrics.horizontalAdvance(label->text()), label->contentsRect().width()) << what;
    for (double ratio : {1.0, 1.5, 2.0}) {
        const QImage shown = Rendered(label, ratio);
        if (label->text().isEmpty()) {
            EXPECT_TRUE(InkBox(shown).isEmpty()) << what;
            continue;
        }
        // The same text, centred on a canvas as tall as the label but wide enough for any text.
        const int margin = metrics.horizontalAdvance(label->text());
        // One text width of room on either side keeps text that overflows the label inside this
        // canvas.
        QImage free(QSize(std::ceil((label->width() + 2 * margin) * ratio), shown.height()),
                    QImage::Format_RGB32);
        free.setDevicePixelRatio(ratio);
        free.fill(Qt::white);
        {
            QPainter painter(&free);
            painter.setFont(label->font());
            painter.setPen(Qt::black);
            painter.drawText(QRect(margin, 0, label->width(), label->height()),
                             Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, label->text());
        }
        const QRect ink = InkBox(shown);
        // Shifts the box back into the label's own device pixels: a margin of 41 at 1.5 is 61.5,
        // so 62 to the left.
        const QRect want = InkBox(free).translated(-std::lround(margin * ratio), 0);
        ASSERT_FALSE(want.isEmpty()) << what;
        EXPECT_NEAR(ink.left(), want.left(), 1) << what << " at " << ratio;
        EXPECT_NEAR(ink.right(), want.right(), 1) << what << " at " << ratio;
        // Ink in the outermost column could be the remains of a cut letter, so the bounds are
        // strict.
        EXPECT_GT(ink.left(), 0) << what << " touches the left edge at " << ratio;
        EXPECT_LT(ink.right(), shown.width() - 1) << what << " touches the right edge at " << ratio;
        EXPECT_LE(ink.height(), std::ceil(metrics.height() * ratio)) << what << " at " << ratio;
    }
}
