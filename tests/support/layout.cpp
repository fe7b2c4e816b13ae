/*
 * Finds the widgets of a window by object name and holds their pixel geometry against expected
 * twips, or measures their texts with the widget's own font. The two Expect functions record
 * failures in the running test directly, and a missing widget ends the function at once, leaving
 * later entries unchecked. CutTexts records no failure itself: it collects its findings in a list,
 * so the caller decides what to assert.
 */
#include "layout.h"

#include "platform/controls.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <gtest/gtest.h>

namespace {

// Gives a caption as it is drawn, without mnemonic marks. An ampersand goes when no other follows
// it, so "&Next" becomes "Next" and "A && B" becomes "A & B".
QString Shown(QString text) {
    return text.remove(QRegularExpression("&(?!&)"));
}

std::string Name(const QWidget* w) {
    return w->objectName().toStdString();
}

} // namespace

void ExpectLines(QWidget* window, const std::vector<Drawn>& lines) {
    for (const Drawn& d : lines) {
        auto* line = window->findChild<plat::Line*>(QString::fromLatin1(d.name));
        ASSERT_NE(line, nullptr) << "no line " << d.name;
        EXPECT_EQ(line->from(), plat::PxPoint(d.x1, d.y1)) << d.name;
        EXPECT_EQ(line->to(), plat::PxPoint(d.x2, d.y2)) << d.name;
        EXPECT_EQ(line->color(), plat::System(plat::SysColor::WindowText)) << d.name;
    }
}

void ExpectPlaced(QWidget* window, const std::vector<Placed>& controls) {
    for (const Placed& p : controls) {
        auto* w = window->findChild<QWidget*>(QString::fromLatin1(p.name));
        ASSERT_NE(w, nullptr) << "no control " << p.name;
        // The twips are converted first, so the comparison is exact in whole pixels.
        const QRect expected = plat::PxRect(p.left, p.top, p.width, p.height);
        const QRect actual = w->geometry();
        EXPECT_EQ(actual.topLeft(), expected.topLeft()) << p.name;
        EXPECT_EQ(actual.width(), expected.width()) << p.name;
        auto* label = qobject_cast<QLabel*>(w);
        // Height is compared apart from position and width because a wrapping label may be taller
        // than expected, though not shorter.
        if (label && label->wordWrap()) {
            EXPECT_GE(actual.height(), expected.height()) << p.name;
        } else {
            EXPECT_EQ(actual.height(), expected.height()) << p.name;
        }
    }
}

std::vector<std::string> CutTexts(QWidget* window) {
    std::vector<std::string> cut;
    const auto report = [&](const QWidget* w, const std::string& why) {
        cut.push_back(Name(w) + ": " + why);
    };
    for (QLabel* label : window->findChildren<QLabel*>()) {
        const QString text = label->text();
        // A label that shows a picture has no text to measure.
        if (text.isEmpty() || !label->pixmap().isNull()) {
            continue;
        }
        const QFontMetrics fm(label->font());
        if (label->wordWrap()) {
            // Wrapping breaks between words, so one word wider than the label is cut however tall
            // the label is.
            for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
                if (fm.horizontalAdvance(word) > label->width()) {
                    report(label, "word \"" + word.toStdString() + "\" is wider than the label");
                }
            }
            if (label->heightForWidth(label->width()) > label->height()) {
                report(label, "text needs " +
                                  std::to_string(label->heightForWidth(label->width())) +
                                  " px of height, has " + std::to_string(label->height()));
            }
        } else if (fm.horizontalAdvance(text) > label->width() || fm.height() > label->height()) {
            report(label, "text does not fit on its line");
        }
    }
    // Push buttons, check boxes and options all arrive here; the cast below separates the first
    // kind from the other two.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        const QString text = Shown(button->text());
        if (text.isEmpty()) {
            continue;
        }
        const QFontMetrics fm(button->font());
        if (qobject_cast<QPushButton*>(button)) {
            const int margin =
                2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) / 2;
            // Captions wrap at word boundaries.
            const int room = button->width() - margin;
            // The rectangle is practically unlimited in height, so the result tells how tall the
            // wrapped caption gets. A word that cannot be broken makes it wider than the room.
            const QRect needed =
                fm.boundingRect(QRect(0, 0, room, QWIDGETSIZE_MAX), Qt::TextWordWrap, text);
            if (needed.width() > room || needed.height() > button->height()) {
                report(button, "caption wider or taller than the button");
            }
        } else {
            // Check boxes and options: the caption must fit beside the indicator.
            QStyleOptionButton option;
            // The style works out the contents area from this option, so it needs the button's own
            // rectangle, state and caption.
            option.initFrom(button);
            option.text = button->text();
            // Whatever is neither a push button nor a check box is measured as a radio button.
            const bool check = qobject_cast<QCheckBox*>(button) != nullptr;
            const QRect contents = button->style()->subElementRect(
                check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option,
                button);
            if (fm.horizontalAdvance(text) > contents.width() || fm.height() > button->height()) {
                report(button, "caption needs " + std::to_string(fm.horizontalAdvance(text)) +
                                   " px beside its indicator, has " +
                                   std::to_string(contents.width()));
            }
        }
    }
    for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
        const QFontMetrics fm(frame->font());
        // Eight pixels are kept beside the title: in a frame 100 px wide, a title of 92 px passes
        // and one of 93 px is reported.
        if (fm.horizontalAdvance(frame->title()) + 8 > frame->width()) {
            report(frame, "caption wider than the frame");
        }
    }
    return cut;
}
