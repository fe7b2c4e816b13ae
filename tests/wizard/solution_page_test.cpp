// Page 4: the lever sequence it finds as it opens, for "Pelm Combo" and at the end of the
// roads, the lever file read on every opening, and "Finish" and the greyed "Cancel".
#include "wizard_test.h"

#include "platform/twips.h"
#include "support/layout.h"
#include "support/text.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>

#include <filesystem>

namespace {

using Masks = std::array<std::int16_t, 8>;

// Records what the solution label holds at the moment page 4 first shows.
class ShowWatch : public QObject {
public:
    // Installing on the application object lets the watch see events for every widget, including a
    // page that does not exist yet, so it must be built before the page opens. The destructor
    // takes it off again, so a later opening does not reach a dead filter.
    ShowWatch() { qApp->installEventFilter(this); }
    ~ShowWatch() override { qApp->removeEventFilter(this); }
    QStringList texts;
    int hidden = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            // Show events arrive here for other widgets too; the cast keeps only page 4 itself. An
            // application-wide filter runs before the page's own handler, so the text recorded is
            // what the page already held by then.
            if (auto* page = qobject_cast<frmWizard4*>(watched)) {
                texts << page->lblSolution->text();
                // isHidden() tells whether the label itself was hidden, whatever the state of its
                // parent, so it is meaningful while the page is still being shown. The bool adds 0
                // or 1.
                hidden += page->lblSolution->isHidden();
            }
        }
        // Returning false passes the event on; true would swallow it and change what is being
        // watched.
        return false;
    }
};

std::string Solution(frmWizard4* page) {
    EXPECT_NE(page, nullptr);
    // The expectation above does not stop the function, so a null page must be caught before it is
    // used. The text returned differs from "", which is a valid sequence.
    if (!page) {
        return "no page";
    }
    EXPECT_TRUE(page->lblSolution->isVisible());
    return page->lblSolution->text().toStdString();
}

// The pillars are taken by value: a caller can pass {} for the reset room, and what the search
// leaves in them stays in this copy.
std::string Expected(pelm::Pillars pillars, const Masks& masks) {
    return pelm::Solve(pillars, pelm::LeverTable(masks));
}

struct ComboCase {
    const char* what;
    Masks masks;
};

class Combo : public WizardTest, public testing::WithParamInterface<ComboCase> {};

TEST_P(Combo, ShowsTheSequenceForTheResetRoom) {
    writeLevers(GetParam().masks);
    // Emptying the table before the page opens means the comparison of pelm::Levers below can
    // succeed only if the opening filled it from the file.
    pelm::Levers = {};
    const std::string text = Solution(openCombo());
    EXPECT_EQ(text, Expected({}, GetParam().masks));
    EXPECT_TRUE(text == "X" || text.starts_with("C")) << text;
    EXPECT_EQ(pelm::Levers, pelm::LeverTable(GetParam().masks));
    EXPECT_EQ(open<frmWizard4>()->focusWidget(), open<frmWizard4>()->cmdNext);
    EXPECT_TRUE(messages.isEmpty());
}

// The low four bits of a mask concern positions and the high four colours. So 240 = 16 + 32 + 64 +
// 128 touches colours alone, 17 = 16 + 1 has one bit of each half, and the masks in
// "positionsOnly" stay below 16.
INSTANTIATE_TEST_SUITE_P(Tables, Combo,
                         testing::Values(ComboCase{"colours", {0, 0, 0, 0, 240, 0, 0, 0}},
                                         ComboCase{"oneEach", {1, 2, 4, 8, 16, 32, 64, 128}},
                                         ComboCase{"pairs", {4, 17, 68, 1, 0, 0, 34, 136}},
                                         ComboCase{"zeros", {0, 0, 0, 0, 0, 0, 0, 0}},
                                         ComboCase{"positionsOnly", {1, 2, 4, 8, 1, 2, 4, 8}}),
                         [](const auto& info) { return std::string(info.param.what); });

struct Road {
    const char* what;
    const char* colours;   // page 1; with a corner "Unknown" page 2 opens, "Next  >" at once
    const char* positions; // page 3
};

class Roads : public WizardTest, public testing::WithParamInterface<Road> {};

TEST_P(Roads, ShowTheSequenceForWhatThePagesStored) {
    const Masks masks{1, 2, 4, 8, 16, 32, 64, 128};
    writeLevers(masks);
    const Road& r = GetParam();
    // Starts as page 1's choices and is altered below to what page 2 stores when the road passes
    // through it.
    Colours stored = r.colours;
    frmWizard1* one = openWizard();
    // This road accepts the choices page 1 opens with, so nothing is clicked before "Next  >".
    // "DDDD" is treated the same way on page 3.
    if (stored != "UUUUB") {
        chooseColours(one, stored);
    }
    next(one);
    // With every corner known, page 2 is not open here and the block is skipped, leaving the
    // colours as chosen.
    if (frmWizard2* two = open<frmWizard2>()) {
        next(two);
        // An unknown corner counts as green, and page 2 arrives with the centre crossed.
        for (int i = 0; i < 4; ++i) {
            stored[i] = stored[i] == 'U' ? 'G' : stored[i];
        }
        // Worked through, "BBUGB" becomes "BBGGG": the unknown SW corner turns green and the brown
        // centre turns green. "UGUBG" becomes "GGGBB".
        stored[4] = stored[4] == 'B' ? 'G' : 'B';
    }
    frmWizard3* three = open<frmWizard3>();
    ASSERT_NE(three, nullptr);
    if (std::string(r.positions) != "DDDD") {
        choosePositions(three, r.positions);
    }
    next(three);
    EXPECT_EQ(Solution(open<frmWizard4>()), Expected(Stored(stored, r.positions), masks));
    EXPECT_EQ(pagesOpen(), 1);
}

INSTANTIATE_TEST_SUITE_P(Roads, Roads,
                         testing::Values(Road{"nextAtOnceOnEveryPage", "UUUUB", "DDDD"},
                                         Road{"directCentreBrown", "BGBGB", "UDDU"},
                                         Road{"directCentreGreen", "GGBBG", "DUUD"},
                                         Road{"pageTwoOneUnknown", "BBUGB", "UUDD"},
                                         Road{"pageTwoCentreGreen", "UGUBG", "DDUU"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(WizardTest, AnEmptySequenceShowsTheFrameWithNothingUnderIt) {
    writeLevers({1, 2, 4, 8, 16, 32, 64, 128});
    frmWizard4* page = toPage4("GGGGG", "UUUU");
    ASSERT_NE(page, nullptr);
    // The empty text means that no lever need be pulled, unlike "X", which means that no sequence
    // exists. Solution() also checks that the label is visible although it is empty.
    EXPECT_EQ(Solution(page), "");
    EXPECT_TRUE(page->FraSolution->isVisible());
    EXPECT_EQ(page->FraSolution->title(), "Pull the levers in this order:");
}

TEST_F(WizardTest, NoSequenceShowsX) {
    writeLevers({1, 2, 4, 8, 1, 2, 4, 8}); // no lever changes a colour
    // The SW corner is brown while the other pillars are green, and masks without colour bits
    // cannot mend that.
    EXPECT_EQ(Solution(toPage4("GGBGG", "UUUU")), "X");
}

// Three openings are compared: two with the same file, which must agree whatever the first search
// left behind, and one after the file has changed. The page is left once by each of its two
// enabled buttons, so neither way out may keep the old table.
TEST_F(WizardTest, EveryOpeningReadsTheLeverFileAgain) {
    writeLevers({0, 0, 0, 0, 240, 0, 0, 0});
    frmWizard4* page = openCombo();
    const std::string first = Solution(page);
    EXPECT_EQ(first, "C5");
    click(page->cmdNext);
    settle();
    EXPECT_EQ(Solution(openCombo()), first) << "same file, same sequence";
    click(open<frmWizard4>()->cmdBack);
    settle();
    const Masks changed{0, 0, 0, 0, 0, 0, 240, 0};
    writeLevers(changed);
    // The mask 240 has moved from the fifth place to the seventh, so the digit after "C" moves
    // from 5 to 7.
    EXPECT_EQ(Solution(openCombo()), "C7");
    EXPECT_EQ(pelm::Levers, pelm::LeverTable(changed));
}

TEST_F(WizardTest, TheSampleTextIsNeverShown) {
    writeLevers({1, 2, 4, 8, 16, 32, 64, 128});
    ShowWatch watch;
    openCombo();
    click(open<frmWizard4>()->cmdNext);
    settle();
    toPage4("BGGBB", "UDUD");
    // One text is expected for each of the two openings. Stopping here on a wrong count also
    // protects the index below.
    ASSERT_EQ(watch.texts.size(), 2);
    EXPECT_EQ(watch.hidden, 0) << "the label is shown with the page";
    for (const QString& text : watch.texts) {
        EXPECT_NE(text, "C412367");
    }
    EXPECT_EQ(watch.texts[0].toStdString(), Expected({}, {1, 2, 4, 8, 16, 32, 64, 128}));
}

TEST_F(WizardTest, CancelOnPageFourIsGreyAndDoesNothing) {
    frmWizard4* page = openCombo();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->cmdCancel->isEnabled());
    // The events go straight to the button, so it is its disabled state that must drop them.
    QTest::mouseClick(page->cmdCancel, Qt::LeftButton);
    settle();
    EXPECT_EQ(open<frmWizard4>(), page);
    EXPECT_EQ(open<frmIntro>(), nullptr);
    EXPECT_EQ(plat::Windows::Count(), 1);
}

TEST_F(WizardTest, EnterOnTheFocusedFinishLeavesTheWizard) {
    frmWizard4* page = openCombo();
    ASSERT_NE(page, nullptr);
    // The key below is sent to this button directly, which stands for a user's Enter only if the
    // button already holds the focus.
    ASSERT_EQ(page->focusWidget(), page->cmdNext);
    QTest::keyClick(page->cmdNext, Qt::Key_Return);
    settle();
    EXPECT_EQ(pagesOpen(), 0);
    EXPECT_NE(open<frmIntro>(), nullptr);
}

struct Failure {
    const char* what;
    const char* text; // null: no lever file
};

class FileFailure : public WizardTest, public testing::WithParamInterface<Failure> {};

TEST_P(FileFailure, ReadingTheLeverFileFailsAndTheProgramEndsWithoutASequence) {
    // Page 3 is reached while the lever file is still good, so the failure can come only from the
    // step to page 4.
    frmWizard3* three = toPage3("BBBBB");
    ASSERT_NE(three, nullptr);
    if (GetParam().text) {
        writeLeverText(GetParam().text);
    } else {
        std::filesystem::remove(dir() / "pelmutil.dat");
    }
    ShowWatch watch;
    click(three->cmdNext);
    settle();
    // Fatal, because the next line reads the first message.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("pelmutil.dat")) << messages[0].toStdString();
    EXPECT_EQ(endedWith, 1);
    EXPECT_TRUE(watch.texts.isEmpty()) << "page 4 never shows";
    EXPECT_EQ(plat::Windows::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, FileFailure,
                         testing::Values(Failure{"missing", nullptr},
                                         Failure{"short", "1\r\n2\r\n3\r\n"}),
                         [](const auto& info) { return std::string(info.param.what); });

// The class shares its name with the struct that holds the cases, so the leading :: is needed to
// reach the struct at global scope.
class LongSequence : public WizardTest, public testing::WithParamInterface<::LongSequence> {};

TEST_P(LongSequence, IsShownWholeOnOneLineCentredInASmallerSizeOfTheSameFont) {
    const ::LongSequence& c = GetParam();
    writeLevers(c.masks);
    frmWizard4* page = toPage4(c.colours, c.positions);
    ASSERT_NE(page, nullptr);
    QLabel* label = page->lblSolution;
    EXPECT_EQ(label->text(), c.sequence);
    EXPECT_EQ(label->geometry(), plat::PxRect(240, 840, 2895, 615));
    const QFont given = plat::ToQFont(plat::SansSerif24Bold);
    // Guards the premise: a sequence that fits at the given size would make the checks for a
    // smaller font meaningless.
    ASSERT_GT(QFontMetrics(given).horizontalAdvance(c.sequence), label->width())
        << "fits at the given size";
    EXPECT_EQ(label->font().family(), given.family());
    EXPECT_TRUE(label->font().bold());
    EXPECT_LT(label->font().pointSizeF(), 24);
    ExpectShownWhole(label);
    // Looks at the whole page, so the other texts must be uncut as well.
    const std::vector<std::string> cut = CutTexts(page);
    EXPECT_TRUE(cut.empty()) << testing::PrintToString(cut);
}

INSTANTIATE_TEST_SUITE_P(Longest, LongSequence, testing::ValuesIn(LongSequences),
                         [](const auto& info) { return std::string(info.param.what); });

// The counterpart of the long cases: nine characters still fit, so the font must equal the given
// one in full, not only in family.
TEST_F(WizardTest, ASequenceThatFitsKeepsTheFullSize) {
    writeLevers({17, 34, 68, 136, 0, 0, 0, 0});
    frmWizard4* page = openCombo();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->lblSolution->text(), "C11223344");
    EXPECT_EQ(page->lblSolution->font(), plat::ToQFont(plat::SansSerif24Bold));
    ExpectShownWhole(page->lblSolution);
}

} // namespace
