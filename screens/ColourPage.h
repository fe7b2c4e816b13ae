// Pages 1 and 2 of the wizard: a grey, a brown and a green square for each corner, a brown and
// a green one for the centre, a label for each pillar, and a "Color" frame of options for each.
// Page 1 sets page 2's options and squares.
#pragma once

#include "screens/WizardPage.h"

#include <initializer_list>
#include <span>
#include <vector>

// One option of a colour page P, as the page's layout table gives it.
template <class P> struct ColourOption {
    int frame;     // index into the page's frames
    plat::Ctl row; // relative to its frame, in the frame's font
    bool chosen;   // when the page opens
    QRadioButton* P::*control;
    void (P::*handler)();
};

class ColourPage : public WizardPage {
    Q_OBJECT
public:
    // Each colour option shows its own square and hides the others of its pillar.
    void optNWB_Click();
    void optNWG_Click();
    void optNEB_Click();
    void optNEG_Click();
    void optSWB_Click();
    void optSWG_Click();
    void optSEB_Click();
    void optSEG_Click();
    void optCTRB_Click();
    void optCTRG_Click();

    // Built by each page in its own frames.
    QRadioButton* optNWB = nullptr;
    QRadioButton* optNWG = nullptr;
    QRadioButton* optNEB = nullptr;
    QRadioButton* optNEG = nullptr;
    QRadioButton* optSWB = nullptr;
    QRadioButton* optSWG = nullptr;
    QRadioButton* optSEB = nullptr;
    QRadioButton* optSEG = nullptr;
    QRadioButton* optCTRB = nullptr;
    QRadioButton* optCTRG = nullptr;

    plat::Shape* shpNW = nullptr;
    plat::Shape* shpNWB = nullptr;
    plat::Shape* shpNWG = nullptr;
    plat::Shape* shpNE = nullptr;
    plat::Shape* shpNEB = nullptr;
    plat::Shape* shpNEG = nullptr;
    plat::Shape* shpSW = nullptr;
    plat::Shape* shpSWB = nullptr;
    plat::Shape* shpSWG = nullptr;
    plat::Shape* shpSE = nullptr;
    plat::Shape* shpSEB = nullptr;
    plat::Shape* shpSEG = nullptr;
    plat::Shape* shpCTRB = nullptr;
    plat::Shape* shpCTRG = nullptr;

protected:
    // `labelDrop`: how much lower the corner labels stand than on page 1, in twips.
    ColourPage(const char* title, int titleWidth, int labelDrop);

    // Builds the frames in the order given, which is also the Tab order, then their options,
    // each chosen or not as the table says, with its handler hung on it afterwards.
    template <class P>
    void AddColourFrames(std::span<const plat::Ctl> frames,
                         std::span<const ColourOption<P>> options);

    // Sets the squares of one pillar in the order given: `shown` visible, the others hidden.
    static void ShowOnly(std::initializer_list<plat::Shape*> squares, const plat::Shape* shown);

private:
    std::vector<QWidget*> MakeFrames(std::span<const plat::Ctl> frames);
};

template <class P>
void ColourPage::AddColourFrames(std::span<const plat::Ctl> frames,
                                 std::span<const ColourOption<P>> options) {
    const std::vector<QWidget*> built = MakeFrames(frames);
    P& page = static_cast<P&>(*this);
    for (const ColourOption<P>& o : options) {
        QRadioButton* option = page.*o.control = plat::MakeOption(built.at(o.frame), o.row);
        plat::SetOption(option, o.chosen);
        onChosen(option, o.handler);
    }
}
