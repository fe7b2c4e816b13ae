// Text as the windows show it: bold that looks bold at every device pixel ratio without getting
// wider than Wine's bold clone, and one-line labels that show their whole text.
#include "support/text.h"

#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/twips.h"

#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QRawFont>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <sstream>
#include <vector>

namespace {

constexpr const char* WineBold = "/usr/share/wine/fonts/tahomabd.ttf";

QFont Weighted(plat::Font font, bool bold) {
    font.bold = bold;
    return plat::ToQFont(font);
}

class BoldTest : public testing::Test {
protected:
    void SetUp() override {
        if (!PELM_BOLD_FACE) {
            GTEST_SKIP() << "built without fontforge: bold is synthetic";
        }
    }
};

struct InkCase {
    plat::Font font;
    double ratio;
};

void PrintTo(const InkCase& c, std::ostream* out) {
    *out << c.font.points << " pt at ratio " << c.ratio;
}

class BoldInk : public BoldTest, public testing::WithParamInterface<InkCase> {};

TEST_P(BoldInk, BoldCarriesAThirdMoreInkThanRegular) {
    const InkCase c = GetParam();
    for (const char* text : {"Pelm Combo", "C412367", "Exit and Save Changes"}) {
        const int regular = DarkPixels(RenderedText(Weighted(c.font, false), text, c.ratio));
        const int bold = DarkPixels(RenderedText(Weighted(c.font, true), text, c.ratio));
        ASSERT_GT(regular, 0);
        EXPECT_GE(double(bold) / regular, 1.35)
            << text << " at " << c.font.points << " pt, ratio " << c.ratio << ": " << bold
            << " dark pixels against " << regular;
    }
}

std::vector<InkCase> InkCases() {
    std::vector<InkCase> cases;
    for (const plat::Font& font : {plat::SansSerif825, plat::SansSerif975, plat::SansSerif12,
                                   plat::Font{"MS Sans Serif", 24}}) {
        for (double ratio : {1.0, 1.5, 2.0}) {
            cases.push_back({font, ratio});
        }
    }
    return cases;
}

std::string CaseName(const testing::TestParamInfo<InkCase>& info) {
    return std::to_string(int(info.param.font.points * 100)) + "pt_x" +
           std::to_string(int(info.param.ratio * 10));
}

INSTANTIATE_TEST_SUITE_P(SizesAndRatios, BoldInk, testing::ValuesIn(InkCases()), CaseName);

// Grey levels: darker than Ink is ink; Faint is the lightest ink that still joins two parts;
// paper as light as Clear parts them clearly.
constexpr int Ink = 128;
constexpr int Faint = 192;
constexpr int Clear = 224;

// How a drawn character falls apart into ink: its separate parts (the dot of "i" and its stem)
// and its holes (the counter of "e"). Pixels darker than the threshold are ink; parts join at
// corners, holes only along edges. A hole holds at least one clearly light pixel: a pixel of
// grey left where strokes meet at a sharp angle is no counter.
struct InkShape {
    int parts = 0;
    int holes = 0;
    bool operator==(const InkShape&) const = default;
};

InkShape ShapeOf(const QImage& image, int threshold) {
    const int w = image.width();
    const int h = image.height();
    std::vector<int> grey(w * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            grey[y * w + x] = qGray(image.pixel(x, y));
        }
    }
    InkShape shape;
    std::vector<char> seen(w * h, 0);
    for (int start = 0; start < w * h; ++start) {
        if (seen[start]) {
            continue;
        }
        const bool dark = grey[start] < threshold;
        bool edge = false;
        bool light = false;
        std::deque<int> todo{start};
        seen[start] = 1;
        while (!todo.empty()) {
            const int x = todo.front() % w;
            const int y = todo.front() / w;
            todo.pop_front();
            edge = edge || x == 0 || y == 0 || x == w - 1 || y == h - 1;
            light = light || grey[y * w + x] >= Faint;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if ((!dark && dx && dy) || nx < 0 || ny < 0 || nx >= w || ny >= h) {
                        continue;
                    }
                    const int next = ny * w + nx;
                    if (!seen[next] && (grey[next] < threshold) == dark) {
                        seen[next] = 1;
                        todo.push_back(next);
                    }
                }
            }
        }
        if (dark) {
            ++shape.parts;
        } else if (!edge && light) {
            ++shape.holes;
        }
    }
    return shape;
}

// A character drawn black on white at a device pixel ratio, starting the given fraction of a
// device pixel to the right: text lays glyphs out at fractions of a pixel, and a glyph's pixels
// differ with the fraction.
QImage Drawn(const QFont& font, QChar ch, double ratio, double phase) {
    const QFontMetrics metrics(font);
    QImage image(QSize(std::ceil((metrics.horizontalAdvance(ch) + 20) * ratio),
                       std::ceil((metrics.height() + 20) * ratio)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(10 + phase / ratio, 10 + metrics.ascent()), QString(ch));
    return image;
}

constexpr double Phases[] = {0, 0.25, 0.5, 0.75};

class BoldShape : public BoldInk {};

// Emboldening must not close small gaps: the dot of "!" stays apart from its stroke wherever
// the glyph falls between pixels, the eye of "e" stays open and the opening of "a" does not shut
// into a second eye. Bold parts are told apart by ink as dark as the regular face's and held
// together by fainter ink, so that a thin stroke that anti-aliasing greys out somewhere does not
// count as broken. Holes are compared with the glyph on whole pixels only: at 11 pixels to the em
// the counter of a bold "A" is one pixel, whose grey depends on where the glyph falls. A
// character whose regular face at this size does not clearly show, wherever it falls, the parts
// and holes that it shows drawn large (faint ink joins two parts, or the slash of "ø" fades out)
// is not compared.
TEST_P(BoldShape, EachCharacterKeepsItsPartsAndHoles) {
    const InkCase c = GetParam();
    QString characters;
    for (char16_t ch = 0x21; ch <= 0x7e; ++ch) {
        characters += QChar(ch);
    }
    for (char16_t ch = 0xc0; ch <= 0xff; ++ch) {
        characters += QChar(ch);
    }
    const QFont large = Weighted(plat::Font{"MS Sans Serif", 72}, false);
    const QFont regular = Weighted(c.font, false);
    const QFont bold = Weighted(c.font, true);
    int compared = 0;
    for (const QChar ch : characters) {
        const InkShape want = ShapeOf(Drawn(large, ch, 1, 0), Ink);
        const bool clear = std::all_of(std::begin(Phases), std::end(Phases), [&](double phase) {
            const QImage image = Drawn(regular, ch, c.ratio, phase);
            return ShapeOf(image, Ink) == want && ShapeOf(image, Faint) == want &&
                   ShapeOf(image, Clear) == want;
        });
        if (!clear) {
            continue;
        }
        ++compared;
        for (double phase : Phases) {
            const QImage image = Drawn(bold, ch, c.ratio, phase);
            const InkShape apart = ShapeOf(image, Ink);
            std::ostringstream what;
            what << "'" << QString(ch).toStdString() << "' at " << c.font.points << " pt, ratio "
                 << c.ratio << ", " << phase << " pixel right";
            EXPECT_GE(apart.parts, want.parts) << what.str() << ": parts run together";
            EXPECT_LE(ShapeOf(image, Faint).parts, want.parts) << what.str() << ": a stroke breaks";
            if (phase == 0) {
                EXPECT_EQ(apart.holes, want.holes)
                    << what.str() << ": a counter closes or an opening shuts";
            }
        }
    }
    EXPECT_GT(compared, characters.size() / 2) << "the regular face shows too few clearly";
}

INSTANTIATE_TEST_SUITE_P(SizesAndRatios, BoldShape, testing::ValuesIn(InkCases()), CaseName);

TEST_F(BoldTest, BoldIsATrueBoldFaceOfTheTahomaStandIn) {
    const QFontInfo info(plat::ToQFont(plat::SansSerif975Bold));
    EXPECT_EQ(info.family(), "Tahoma");
    EXPECT_EQ(info.styleName(), "Bold");
    const QRawFont face = QRawFont::fromFont(plat::ToQFont(plat::SansSerif975Bold));
    EXPECT_GE(face.weight(), QFont::Bold);
}

// Bold text is exactly as wide as in Wine's bold clone, so it breaks where that face breaks.
TEST_F(BoldTest, BoldKeepsTheAdvanceWidthsOfWinesBoldClone) {
    const QString sample = QStringLiteral(
        "CLICK HERE FOR THE PELM LEVER SOLUTION Select the color and position of each of the 5 "
        "pillars 0123456789 abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ !\"&'()-.:?");
    for (const plat::Font& font : {plat::SansSerif825Bold, plat::SansSerif975Bold,
                                   plat::SansSerif12Bold, plat::SansSerif24Bold}) {
        QFont shown = plat::ToQFont(font);
        shown.setHintingPreference(QFont::PreferNoHinting);
        const QRawFont face = QRawFont::fromFont(shown);
        const QRawFont clone(QString::fromLatin1(WineBold), face.pixelSize(),
                             QFont::PreferNoHinting);
        ASSERT_TRUE(clone.isValid()) << WineBold;
        const QList<QPointF> got = face.advancesForGlyphIndexes(face.glyphIndexesForString(sample));
        const QList<QPointF> want =
            clone.advancesForGlyphIndexes(clone.glyphIndexesForString(sample));
        ASSERT_EQ(got.size(), want.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x(), want[i].x(), 1e-3)
                << "'" << sample.at(i).toLatin1() << "' at " << font.points << " pt";
        }
        double wantWidth = 0;
        for (const QPointF& advance : want) {
            wantWidth += advance.x();
        }
        // Layout keeps each advance to 1/64 pixel.
        EXPECT_NEAR(QFontMetricsF(shown).horizontalAdvance(sample), wantWidth, sample.size() / 64.0)
            << font.points << " pt";
    }
}

// Each of the 24-point bold digits stands apart from the next at ratio 1.
TEST_F(BoldTest, BigBoldDigitsDoNotRunTogether) {
    const QImage image = RenderedText(plat::ToQFont(plat::SansSerif24Bold), "3344", 1);
    int glyphs = 0;
    bool inInk = false;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < image.height() && !ink; ++y) {
            ink = qGray(image.pixel(x, y)) < 192;
        }
        glyphs += ink && !inInk;
        inInk = ink;
    }
    EXPECT_EQ(glyphs, 4) << "separate digits in \"3344\"";
}

// A label on a bare parent, 2895 x 615 twips in 24-point bold, the size of page 4's sequence.
class OneLineLabelTest : public testing::Test {
protected:
    std::unique_ptr<QWidget> parent = std::make_unique<QWidget>();
    QLabel* label = plat::MakeOneLineLabel(
        parent.get(), {"lblText", "", 240, 840, 2895, 615, plat::SansSerif24Bold});

    // The label's text, in this font, has room on the label: its advance and its ink.
    bool fits(const QFont& font) const {
        const QFontMetrics metrics(font);
        return metrics.horizontalAdvance(label->text()) <= label->width() &&
               metrics.boundingRect(label->text()).right() < label->width();
    }
};

TEST_F(OneLineLabelTest, ATextThatFitsKeepsTheGivenFont) {
    for (const char* text : {"", "X", "C412367", "C11223344"}) {
        plat::SetOneLineText(label, text);
        EXPECT_EQ(label->text(), text);
        EXPECT_EQ(label->font(), plat::ToQFont(plat::SansSerif24Bold)) << text;
        ExpectShownWhole(label);
    }
}

TEST_F(OneLineLabelTest, ATooWideTextShrinksOnlyAsFarAsItNeeds) {
    const QFont given = plat::ToQFont(plat::SansSerif24Bold);
    for (const char* text : {"111222333444", "C111222333444", "C1234567812345678"}) {
        plat::SetOneLineText(label, text);
        ASSERT_EQ(label->text(), text);
        ASSERT_GT(QFontMetrics(given).horizontalAdvance(text), label->width()) << text;
        const QFont font = label->font();
        EXPECT_EQ(font.family(), given.family()) << text;
        EXPECT_EQ(font.bold(), given.bold()) << text;
        EXPECT_LT(font.pointSizeF(), given.pointSizeF()) << text;
        EXPECT_TRUE(fits(font)) << text;
        QFont bigger = font;
        bigger.setPointSizeF(font.pointSizeF() + 0.25);
        EXPECT_FALSE(fits(bigger)) << text << " fits at a larger size";
        ExpectShownWhole(label);
    }
}

TEST_F(OneLineLabelTest, AShortTextAfterALongOneGetsTheGivenSizeBack) {
    plat::SetOneLineText(label, "C111222333444");
    ASSERT_LT(label->font().pointSizeF(), 24);
    plat::SetOneLineText(label, "C412367");
    EXPECT_EQ(label->font(), plat::ToQFont(plat::SansSerif24Bold));
}

} // namespace
