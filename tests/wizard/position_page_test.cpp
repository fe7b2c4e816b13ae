// Page 3: the markers of each corner's position and the four position flags it stores.
#include "wizard_test.h"

namespace {

// The markers a corner shows: "flat" (down), "raised" (up), or both or neither by mistake.
std::string Marker(frmWizard3* page, const std::string& corner) {
    auto* flat = page->findChild<QWidget*>(QString::fromStdString("shp" + corner + "D"));
    auto* raised = page->findChild<QPushButton*>(QString::fromStdString("cmd" + corner + "U"));
    EXPECT_NE(flat, nullptr);
    EXPECT_NE(raised, nullptr);
    if (!flat || !raised) {
        return "missing";
    }
    EXPECT_FALSE(raised->isEnabled()) << corner;
    EXPECT_TRUE(raised->text().isEmpty()) << corner;
    return std::string(flat->isVisible() ? "flat" : "") + (raised->isVisible() ? "raised" : "");
}

TEST_F(WizardTest, PageThreeOpensWithEveryCornerDown) {
    frmWizard3* page = toPage3("GBGBG");
    ASSERT_NE(page, nullptr);
    for (const char* corner : Corners) {
        EXPECT_TRUE(option(page, "opt" + std::string(corner) + "D")->isChecked()) << corner;
        EXPECT_FALSE(option(page, "opt" + std::string(corner) + "U")->isChecked()) << corner;
        EXPECT_EQ(Marker(page, corner), "flat") << corner;
    }
}

struct Choices {
    const char* colours;   // page 1, every corner known
    const char* clicks;    // page 3: the options clicked in turn, e.g. "NEU SWU SWD"
    const char* positions; // what then shows and is stored, NW NE SW SE
};

class PositionPage : public WizardTest, public testing::WithParamInterface<Choices> {};

TEST_P(PositionPage, MarkersFollowTheChoicesAndNextStoresThem) {
    const Choices& c = GetParam();
    frmWizard3* page = toPage3(c.colours);
    ASSERT_NE(page, nullptr);
    for (const QString& name : QString(c.clicks).split(' ', Qt::SkipEmptyParts)) {
        choose(option(page, "opt" + name.toStdString()));
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Marker(page, Corners[i]), c.positions[i] == 'U' ? "raised" : "flat")
            << Corners[i];
    }
    next(page);
    EXPECT_EQ(open<frmWizard3>(), nullptr);
    frmWizard4* solution = open<frmWizard4>();
    ASSERT_NE(solution, nullptr);
    // With the fixture's eight zero masks the search moves no corner, so the flags it leaves
    // show what page 3 stored (turned over by lever C when the centre is brown).
    pelm::Pillars expected = Stored(c.colours, c.positions);
    const std::string text = pelm::Solve(expected, pelm::LeverTable{});
    EXPECT_EQ(pelm::PillarState, expected);
    EXPECT_EQ(solution->lblSolution->text().toStdString(), text);
}

INSTANTIATE_TEST_SUITE_P(Corners, PositionPage,
                         testing::Values(Choices{"BBBBB", "", "DDDD"},
                                         Choices{"GBGBG", "NEU", "DUDD"},
                                         Choices{"BGBGB", "NWU NEU SWU SEU", "UUUU"},
                                         Choices{"GGBBG", "NWU SEU", "UDDU"},
                                         Choices{"BBGGB", "SWU SWD", "DDDD"},
                                         Choices{"GGGGG", "NWU NWD NWU SWU", "UDUD"},
                                         Choices{"GGGGG", "NEU SEU NWD", "DUDU"}));

TEST_F(WizardTest, TheRaisedSquareCannotBeClicked) {
    frmWizard3* page = toPage3("BBBBB");
    choose(page->optNEU);
    QTest::mouseClick(page->cmdNEU, Qt::LeftButton);
    settle();
    EXPECT_EQ(open<frmWizard3>(), page);
    EXPECT_EQ(Marker(page, "NE"), "raised");
    EXPECT_TRUE(page->optNEU->isChecked());
    EXPECT_EQ(plat::Windows::Count(), 1);
}

TEST_F(WizardTest, EveryOpeningOfPageThreeShowsEveryCornerDown) {
    frmWizard3* page = toPage3("BBBBB");
    choosePositions(page, "UUUU");
    click(page->cmdCancel);
    settle();
    page = toPage3("GGGGG");
    ASSERT_NE(page, nullptr);
    for (const char* corner : Corners) {
        EXPECT_EQ(Marker(page, corner), "flat") << corner;
        EXPECT_TRUE(option(page, "opt" + std::string(corner) + "D")->isChecked());
    }
}

} // namespace
