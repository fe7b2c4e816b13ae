// A seeded random user: clicks, keys and closes on whatever windows are open, for thousands of
// actions, checking after each one that the program holds together.
#include "support/window_test.h"

#include "screens/frmIntro.h"
#include "screens/frmPelm.h"
#include "screens/frmWizard1.h"
#include "screens/frmWizard2.h"
#include "screens/frmWizard3.h"
#include "screens/frmWizard4.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <variant>

namespace {

constexpr int Actions = 10000;

// The four action types hold plain pointers to live widgets. They are good for one step, because
// any action may close a window, so the list is built anew each time.
struct Click {
    QAbstractButton* button;
};
struct Menu {
    QAction* item;
};
struct Key {
    QWidget* window;
    Qt::Key key;
};
struct Close {
    plat::Form* window;
};
using Action = std::variant<Click, Menu, Key, Close>;

// A missing option fails the test without stopping it and counts as not chosen.
bool Chosen(QWidget* window, const char* option) {
    auto* found = window->findChild<QRadioButton*>(QString::fromLatin1(option));
    EXPECT_NE(found, nullptr) << option;
    return found && found->isChecked();
}

// Runs the program beside a small model of it. Before a button is pressed, noteStores copies the
// chosen options into road or classic; after the press, check solves those pillars itself and
// compares the result with the label on screen.
class WalkTest : public WindowTest {
protected:
    // Everything a user could do now.
    std::vector<Action> choices() const {
        std::vector<Action> all;
        for (plat::Form* window : plat::Windows::Open()) {
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
                // Visibility is asked relative to the window, so a button on a hidden panel is
                // left out.
                if (button->isVisibleTo(window) && button->isEnabled()) {
                    all.push_back(Click{button});
                }
            }
            if (auto* bar = window->findChild<QMenuBar*>()) {
                for (QAction* title : bar->actions()) {
                    for (QAction* item : title->menu()->actions()) {
                        if (!item->isSeparator() && item->isEnabled()) {
                            all.push_back(Menu{item});
                        }
                    }
                }
            }
            // The keys are offered whether or not the window reacts to them. With the close action
            // they keep the list from being empty while a window is open.
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab}) {
                all.push_back(Key{window, key});
            }
            all.push_back(Close{window});
        }
        return all;
    }

    // The button a key would press, if any.
    static QAbstractButton* Pressed(const Key& key) {
        // The cast holds because choices() makes Key actions from forms only.
        auto* form = static_cast<plat::Form*>(key.window);
        if (key.key == Qt::Key_Return) {
            // A focused push button takes Return ahead of the form's default button.
            if (auto* focused = qobject_cast<QPushButton*>(form->focusWidget())) {
                return focused;
            }
            return form->defaultButton();
        }
        return key.key == Qt::Key_Escape ? form->cancelButton() : nullptr;
    }

    // What the button about to be pressed stores in the pillars on the way to a search.
    void noteStores(QAbstractButton* button) {
        if (!button || button->objectName().isEmpty()) {
            return;
        }
        QWidget* w = button->window();
        const QString name = button->objectName();
        if (qobject_cast<frmIntro*>(w) && name == "cmdDefault") {
            road = {};
        } else if (qobject_cast<frmWizard1*>(w) && name == "cmdNext") {
            // With any of these four options chosen, the page stores no colours and road keeps
            // what it had.
            const bool unknown = Chosen(w, "optNW") || Chosen(w, "optNE") || Chosen(w, "optSW") ||
                                 Chosen(w, "optSE");
            if (!unknown) {
                storeColours(w);
            }
        } else if (qobject_cast<frmWizard2*>(w) && name == "cmdNext") {
            storeColours(w);
        } else if (qobject_cast<frmWizard3*>(w) && name == "cmdNext") {
            // Each field is true when the named option is not chosen: with optNWD checked, NWP
            // becomes false.
            road.NWP = !Chosen(w, "optNWD");
            road.NEP = !Chosen(w, "optNED");
            road.SWP = !Chosen(w, "optSWD");
            road.SEP = !Chosen(w, "optSED");
        } else if (qobject_cast<frmPelm*>(w) && name == "cmdSolution") {
            // The values fill the fields in their declared order, so their sequence here matters:
            // colour then position for each corner, and the centre's colour last.
            classic = pelm::Pillars{
                !Chosen(w, "optNWBrown"), !Chosen(w, "optNWDown"),  !Chosen(w, "optNEBrown"),
                !Chosen(w, "optNEDown"),  !Chosen(w, "optSWBrown"), !Chosen(w, "optSWDown"),
                !Chosen(w, "optSEBrown"), !Chosen(w, "optSEDown"),  !Chosen(w, "optCTRBrown")};
            classicSolved = true;
        }
    }

    // Serves frmWizard1 and frmWizard2, which use the same option names. The position fields of
    // road stay as they are.
    void storeColours(QWidget* page) {
        road.NWC = !Chosen(page, "optNWB");
        road.NEC = !Chosen(page, "optNEB");
        road.SWC = !Chosen(page, "optSWB");
        road.SEC = !Chosen(page, "optSEB");
        road.CTRC = !Chosen(page, "optCTRB");
    }

    void perform(const Action& action) {
        if (const auto* c = std::get_if<Click>(&action)) {
            noteStores(c->button);
            QTest::mouseClick(c->button, Qt::LeftButton);
        } else if (const auto* m = std::get_if<Menu>(&action)) {
            m->item->trigger();
        } else if (const auto* k = std::get_if<Key>(&action)) {
            noteStores(Pressed(*k));
            // A key goes to the widget with the focus, as from a real keyboard, or to the window
            // itself when nothing has it.
            QWidget* target = k->window->focusWidget() ? k->window->focusWidget() : k->window;
            QTest::keyClick(target, k->key);
        } else {
            std::get<Close>(action).window->close();
        }
    }

    std::string expectedSequence(pelm::Pillars pillars) const {
        // The file is read afresh each time, because earlier actions may have changed the levers.
        const auto table = pelm::ReadLeverFile(dir() / pelm::LeverFileName);
        return pelm::Solve(pillars, table);
    }

    // The checks that hold after every action.
    void check(bool pageFourWasOpen, int endsBefore) {
        std::map<std::string, int> instances;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<plat::Form*>(top) && top->isVisible()) {
                ++instances[top->metaObject()->className()];
            }
        }
        // This loop must come before the sum below: looking up an absent page with [] inserts it
        // with a count of 0, which would fail here.
        for (const auto& [name, count] : instances) {
            ASSERT_EQ(count, 1) << name;
        }
        const int pages = instances["frmWizard1"] + instances["frmWizard2"] +
                          instances["frmWizard3"] + instances["frmWizard4"];
        ASSERT_LE(pages, 1);
        if (pages == 1) {
            ASSERT_EQ(plat::Windows::Find<frmIntro>(), nullptr) << "launcher open beside a page";
        }
        const int open = plat::Windows::Count();
        ASSERT_EQ(open, static_cast<int>(plat::Windows::Open().size()));
        // With endsBefore at 0, closing the last window must give 1, while a step that leaves a
        // window open must still give 0.
        ASSERT_EQ(lastClosedCount, endsBefore + (open == 0 ? 1 : 0))
            << "the program must end exactly when its last window closes";
        ASSERT_EQ(endedWith, -1) << "a failure ended the program: "
                                 << messages.join('|').toStdString();

        const std::string text = leverFileText();
        pelm::LeverTable table;
        ASSERT_NO_THROW(table = pelm::ParseLevers(text, "pelmutil.dat"));
        // Parsing and formatting must give back the same bytes, so the file has to stay in the
        // program's own format throughout.
        ASSERT_EQ(pelm::FormatLevers(table.masks()), text);

        // Compared only in the step that opens the page, when road holds what led to it.
        if (auto* page = plat::Windows::Find<frmWizard4>(); page && !pageFourWasOpen) {
            auto* label = page->findChild<QLabel*>("lblSolution");
            ASSERT_TRUE(label->isVisible());
            ASSERT_EQ(label->text().toStdString(), expectedSequence(road));
            ++wizardSolves;
        }
        if (auto* classicWindow = plat::Windows::Find<frmPelm>(); classicWindow && classicSolved) {
            auto* label = classicWindow->findChild<QLabel*>("lblSolution");
            ASSERT_TRUE(label->isVisible());
            ASSERT_EQ(label->text().toStdString(), expectedSequence(classic));
            ++classicSolves;
        }
        // Cleared after each step, because the user may change the options later while the label
        // still shows the earlier solution.
        classicSolved = false;
        // The list grows over the whole walk, so every message so far must be this one.
        for (const QString& message : messages) {
            ASSERT_EQ(message, "System Information Is Unavailable At This Time");
        }
    }

    // Survives a restart of the program within the walk; only cmdDefault on frmIntro resets it.
    pelm::Pillars road;
    pelm::Pillars classic;
    bool classicSolved = false;
    int wizardSolves = 0;
    int classicSolves = 0;
};

TEST_F(WalkTest, RandomUserKeepsTheProgramWhole) {
    unsigned seed = 20261226;
    // The variable is read as a decimal number; text that does not start with one gives seed 0.
    if (const char* given = std::getenv("PELM_WALK_SEED")) {
        seed = static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    }
    SCOPED_TRACE("seed " + std::to_string(seed) + " (rerun with PELM_WALK_SEED)");
    std::mt19937 random(seed);
    const auto started = std::chrono::steady_clock::now();

    int starts = 0;
    for (int done = 0; done < Actions; ++done) {
        // Once the last window has closed, the program is started again and the count of closings
        // begins anew, so one walk covers many sessions.
        if (plat::Windows::Count() == 0) {
            lastClosedCount = 0;
            plat::Guard([] { plat::Show<frmIntro>(); });
            ++starts;
            ASSERT_NE(plat::Windows::Find<frmIntro>(), nullptr);
        }
        const std::vector<Action> all = choices();
        // An empty list would make the upper bound below wrap around.
        ASSERT_FALSE(all.empty());
        const Action action =
            all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(random)];
        const bool pageFourWasOpen = plat::Windows::Find<frmWizard4>() != nullptr;
        const int endsBefore = lastClosedCount;
        SCOPED_TRACE("action " + std::to_string(done));
        perform(action);
        // Closed windows are really deleted and posted events have run before the state is judged.
        settle();
        check(pageFourWasOpen, endsBefore);
        // A fatal assertion leaves only the function it stands in, so the walk has to stop itself
        // here.
        if (HasFatalFailure()) {
            return;
        }
    }
    const auto seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("walk: %d actions, %d starts of the program, %d wizard and %d Classic solves "
                "checked, %.1f s\n",
                Actions, starts, wizardSolves, classicSolves, seconds);
    // A walk that never reached a solution would have checked none, so each kind must occur at
    // least once.
    EXPECT_GT(wizardSolves, 0);
    EXPECT_GT(classicSolves, 0);
}

} // namespace
