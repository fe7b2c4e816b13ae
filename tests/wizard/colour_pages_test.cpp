// The two colour pages: page 1's squares and its two roads, page 2 as page 1 fills it, and what
// page 2 stores.
#include "wizard_test.h"

namespace {

// Fields run colour then position for NW, NE, SW and SE, with the centre's colour last. The mix of
// true and false makes a flag that was wrongly kept or wrongly overwritten show up in the
// comparisons.
const pelm::Pillars Earlier{true, true, false, true, true, false, false, true, true};

// The squares of one pillar that are visible, as their colour letters: "U" grey, "B", "G".
std::string Shown(ColourPage* page, const std::string& pillar) {
    std::string shown;
    // The centre has no grey square. Its empty letter makes the loop skip that row, which would
    // otherwise look for "shpCTR" and fail the null check below.
    const std::string grey = pillar == "CTR" ? "" : "U";
    for (const auto& [suffix, letter] :
         {std::pair<std::string, std::string>{"", grey}, {"B", "B"}, {"G", "G"}}) {
        if (letter.empty()) {
            continue;
        }
        auto* square = page->findChild<QWidget*>(QString::fromStdString("shp" + pillar + suffix));
        EXPECT_NE(square, nullptr) << pillar << suffix;
        // Every visible square adds its letter, so two showing at once give "BG" and fail a
        // comparison with a single letter. isVisible() is also false while the page itself is
        // hidden.
        if (square && square->isVisible()) {
            shown += letter;
        }
    }
    return shown;
}

// The colour options of one pillar that are chosen, as letters "U", "B", "G".
std::string Chosen(ColourPage* page, const std::string& pillar) {
    std::string chosen;
    for (const auto& [suffix, letter] :
         {std::pair<std::string, std::string>{"", "U"}, {"B", "B"}, {"G", "G"}}) {
        auto* option =
            page->findChild<QRadioButton*>(QString::fromStdString("opt" + pillar + suffix));
        // A missing option is passed over without a failure, because page 2 has no "Unknown"
        // options. There an empty result means that the corner has no choice yet.
        if (option && option->isChecked()) {
            chosen += letter;
        }
    }
    return chosen;
}

TEST_F(WizardTest, PageOneOpensWithEveryCornerUnknownAndTheCentreBrown) {
    frmWizard1* page = openWizard();
    ASSERT_NE(page, nullptr);
    for (const char* corner : Corners) {
        EXPECT_EQ(Chosen(page, corner), "U") << corner;
        EXPECT_EQ(Shown(page, corner), "U") << corner;
    }
    EXPECT_EQ(Chosen(page, "CTR"), "B");
    EXPECT_EQ(Shown(page, "CTR"), "B");
}

TEST_F(WizardTest, PageOneShowsTheSquareOfEachChoice) {
    frmWizard1* page = openWizard();
    ASSERT_NE(page, nullptr);
    for (const char* corner : Corners) {
        // Starting from "U", this order makes each of the six possible changes between two colours
        // once: U-B, B-G, G-U, U-G, G-B, B-U. It catches a square that stays visible after one
        // particular change.
        for (const char* choice : {"B", "G", "U", "G", "B", "U"}) {
            const std::string suffix = *choice == 'U' ? "" : choice;
            choose(option(page, "opt" + std::string(corner) + suffix));
            EXPECT_EQ(Shown(page, corner), choice) << corner << " " << choice;
        }
    }
    // The centre starts brown, so the three choices cover brown to green, back, and to green
    // again.
    for (const char* choice : {"G", "B", "G"}) {
        choose(option(page, std::string("optCTR") + choice));
        EXPECT_EQ(Shown(page, "CTR"), choice);
    }
}

// Every corner known: the five colours are stored and page 3 opens.
class DirectRoad : public WizardTest, public testing::WithParamInterface<const char*> {};

TEST_P(DirectRoad, StoresTheFiveColoursAndOpensPageThree) {
    const Colours colours = GetParam();
    // Set before the walk, so that the four position flags can be compared with known values once
    // the colours are stored.
    pelm::PillarState = Earlier;
    frmWizard3* three = toPage3(colours);
    ASSERT_NE(three, nullptr);
    EXPECT_TRUE(three->isVisible());
    EXPECT_EQ(pagesOpen(), 1);
    pelm::Pillars expected = Earlier; // the positions stay as they were
    // True means green. The letters run NW, NE, SW, SE, centre: "BGBGG" gives false, true, false,
    // true, true.
    expected.NWC = colours[0] == 'G';
    expected.NEC = colours[1] == 'G';
    expected.SWC = colours[2] == 'G';
    expected.SEC = colours[3] == 'G';
    expected.CTRC = colours[4] == 'G';
    EXPECT_EQ(pelm::PillarState, expected);
}

// "GBGBB" and "BGBGG" are opposites, so each colour flag is stored both ways in a mixed set as
// well as in the uniform ones.
INSTANTIATE_TEST_SUITE_P(Colours, DirectRoad,
                         testing::Values("BBBBB", "GGGGG", "GBGBB", "BGBGG", "BBBGB"));

// A corner unknown: page 2 opens with page 1's choices, the centre crossed, and nothing stored.
// Then page 2's "Next  >" at once stores an unknown corner as green.
class PageTwoRoad : public WizardTest, public testing::WithParamInterface<const char*> {};

TEST_P(PageTwoRoad, PageTwoShowsPageOnesChoicesWithTheCentreCrossed) {
    const Colours colours = GetParam();
    pelm::PillarState = Earlier;
    frmWizard2* two = toPage2(colours);
    ASSERT_NE(two, nullptr);
    EXPECT_TRUE(two->isVisible());
    EXPECT_EQ(pagesOpen(), 1);
    // On this road page 1 hands its choices to page 2 without storing them; the flags change at
    // page 2's "Next  >".
    EXPECT_EQ(pelm::PillarState, Earlier);
    for (int i = 0; i < 4; ++i) {
        const std::string kind(1, colours[i]);
        // An unknown corner arrives with neither option chosen but with its grey square visible,
        // so the two checks expect different things for "U".
        EXPECT_EQ(Chosen(two, Corners[i]), kind == "U" ? "" : kind) << Corners[i];
        EXPECT_EQ(Shown(two, Corners[i]), kind) << Corners[i];
    }
    const std::string crossed = colours[4] == 'B' ? "G" : "B";
    EXPECT_EQ(Chosen(two, "CTR"), crossed);
    EXPECT_EQ(Shown(two, "CTR"), crossed);

    next(two);
    ASSERT_NE(open<frmWizard3>(), nullptr);
    EXPECT_EQ(pagesOpen(), 1);
    pelm::Pillars expected = Earlier;
    // The test is "not brown" here, where the direct road uses "is green", because "U" has to
    // count as true as well. "UBGUB" gives true, false, true, true, and its brown centre is
    // crossed to green, so CTRC is true.
    expected.NWC = colours[0] != 'B';
    expected.NEC = colours[1] != 'B';
    expected.SWC = colours[2] != 'B';
    expected.SEC = colours[3] != 'B';
    expected.CTRC = crossed == "G";
    EXPECT_EQ(pelm::PillarState, expected);
}

// One unknown corner is enough for this road: "BUGBG" leaves just NE open, "GBUGB" just SW. The
// first two rows leave all four open, once with each centre.
INSTANTIATE_TEST_SUITE_P(Colours, PageTwoRoad,
                         testing::Values("UUUUB", "UUUUG", "UBGUB", "BUGBG", "GBUGB", "BGBUG",
                                         "BBBUB", "GGGUG"));

TEST_F(WizardTest, NextAtOnceOnPageOneOpensAnEmptyPageTwoWithTheCentreGreen) {
    pelm::PillarState = Earlier;
    frmWizard1* one = openWizard();
    next(one);
    // Page 1 has to be gone before page 2 is looked up. The pointer to page 1 is not used after
    // this.
    EXPECT_EQ(open<frmWizard1>(), nullptr);
    frmWizard2* two = open<frmWizard2>();
    ASSERT_NE(two, nullptr);
    for (const char* corner : Corners) {
        EXPECT_EQ(Chosen(two, corner), "") << corner;
        EXPECT_EQ(Shown(two, corner), "U") << corner;
    }
    EXPECT_EQ(Chosen(two, "CTR"), "G");
    EXPECT_EQ(Shown(two, "CTR"), "G");
    EXPECT_EQ(pelm::PillarState, Earlier);
}

TEST_F(WizardTest, ACornerSetToBrownAndBackToUnknownIsUnknownAgain) {
    frmWizard1* one = openWizard();
    // The third letter puts SW on green and no corner is left unknown, so page 2 opens only if the
    // next choice really makes SW unknown again. Otherwise the road would lead straight to page 3.
    chooseColours(one, "GBGBG");
    choose(one->optSW);
    EXPECT_EQ(Shown(one, "SW"), "U");
    next(one);
    frmWizard2* two = open<frmWizard2>();
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(Chosen(two, "SW"), "");
    EXPECT_EQ(Shown(two, "SW"), "U");
    EXPECT_EQ(Chosen(two, "NE"), "B");
}

TEST_F(WizardTest, PageTwoStoresWhatTheUserChoseThereAndLeavesThePositions) {
    frmWizard2* two = toPage2("UBGUB");
    ASSERT_NE(two, nullptr);
    choose(two->optNEG);  // was brown
    choose(two->optSWB);  // was green
    choose(two->optCTRB); // arrived green
    choose(two->optSEB);
    choose(two->optSEG); // brown, then green
    EXPECT_EQ(Shown(two, "SE"), "G") << "the grey square does not come back";
    EXPECT_EQ(Shown(two, "NE"), "G");
    EXPECT_EQ(Shown(two, "SW"), "B");
    EXPECT_EQ(Shown(two, "NW"), "U");
    // Set after the choices and just before "Next  >", so the flags compared below can only come
    // from that click. NE, SW, SE and the centre all have to change from these values.
    pelm::PillarState = Earlier;
    next(two);
    EXPECT_EQ(open<frmWizard2>(), nullptr);
    ASSERT_NE(open<frmWizard3>(), nullptr);
    pelm::Pillars expected = Earlier;
    expected.NWC = true; // left without a choice
    expected.NEC = true;
    expected.SWC = false;
    expected.SEC = true;
    expected.CTRC = false;
    EXPECT_EQ(pelm::PillarState, expected);
}

TEST_F(WizardTest, EveryOpeningOfPageOneShowsThePresets) {
    frmWizard1* one = openWizard();
    // Every pillar is moved off its preset first; a page that kept its state would show at least
    // one of these choices when it opens again.
    chooseColours(one, "BGBGG");
    click(one->cmdCancel);
    settle();
    one = openWizard();
    ASSERT_NE(one, nullptr);
    for (const char* corner : Corners) {
        EXPECT_EQ(Chosen(one, corner), "U") << corner;
        EXPECT_EQ(Shown(one, corner), "U") << corner;
    }
    EXPECT_EQ(Chosen(one, "CTR"), "B");
    EXPECT_EQ(Shown(one, "CTR"), "B");
}

TEST_F(WizardTest, PageTwoDependsOnlyOnPageOneWhateverAnEarlierVisitChose) {
    // The first visit leaves page 2 with NW green and SE brown. The second comes with NW brown and
    // SE unknown, so anything carried over contradicts the checks on both corners.
    frmWizard2* two = toPage2("GGGUG");
    choose(two->optSEB);
    choose(two->optCTRG);
    click(two->cmdCancel);
    settle();
    two = toPage2("BBBUB");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(Chosen(two, "SE"), "");
    EXPECT_EQ(Shown(two, "SE"), "U");
    EXPECT_EQ(Chosen(two, "NW"), "B");
    EXPECT_EQ(Shown(two, "NW"), "B");
    EXPECT_EQ(Chosen(two, "CTR"), "G");
}

} // namespace
