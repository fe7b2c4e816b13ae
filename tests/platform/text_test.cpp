// Text as the windows show it: bold that looks bold at every device pixel ratio without getting
// wider than Wine's bold clone, and one-line labels that show their whole text.
#include "support/text.h"

#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/twips.h"

#include <QFontInfo>
#include <QLabel>
#include <QRawFont>
#include <gtest/gtest.h>

#include <memory>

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

INSTANTIATE_TEST_SUITE_P(SizesAndRatios, BoldInk, testing::ValuesIn(InkCases()),
                         [](const testing::TestParamInfo<InkCase>& info) {
                             return std::to_string(int(info.param.font.points * 100)) + "pt_x" +
                                    std::to_string(int(info.param.ratio * 10));
                         });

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
