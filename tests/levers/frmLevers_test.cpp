// The Define Levers window as a user drives it: ticks from the lever table, saving to the lever
// file, quitting, a failed save, the menus and the keyboard.
#include "support/layout.h"
#include "support/window_test.h"

#include "levers/frmHelpHow.h"
#include "levers/frmLevers.h"
#include "platform/pictures/pictures.h"
#include "platform/taskbar.h"
#include "platform/twips.h"
#include "screens/frmAbout.h"
#include "screens/frmIntro.h"
#include "screens/frmPelm.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

using Masks = std::array<std::int16_t, 8>;

// Every box of the window, lever 1 first, in bit order.
const char* const AllBoxes[] = {
    "chk1NWP", "chk1NEP", "chk1SWP", "chk1SEP", "chk1NWC", "chk1NEC", "chk1SWC", "chk1SEC",
    "chk2NWP", "chk2NEP", "chk2SWP", "chk2SEP", "chk2NWC", "chk2NEC", "chk2SWC", "chk2SEC",
    "chk3NWP", "chk3NEP", "chk3SWP", "chk3SEP", "chk3NWC", "chk3NEC", "chk3SWC", "chk3SEC",
    "chk4NWP", "chk4NEP", "chk4SWP", "chk4SEP", "chk4NWC", "chk4NEC", "chk4SWC", "chk4SEC",
    "chk5NWP", "chk5NEP", "chk5SWP", "chk5SEP", "chk6NWP", "chk6NEP", "chk6SWP", "chk6SEP",
    "chk7NWP", "chk7NEP", "chk7SWP", "chk7SEP", "chk8NWP", "chk8NEP", "chk8SWP", "chk8SEP",
};

// Permissions do not stop root, so a test run as root saves as the user "nobody" where a
// permission must bite.
constexpr ::uid_t Nobody = 65534;

// Returns true once the process is not root: either it never was, or the switch worked. Only the
// effective user changes; the real one stays root, which is what lets RegainRoot switch back.
bool BecomeOrdinaryUser() {
    return ::geteuid() != 0 || ::seteuid(Nobody) == 0;
}

// Does nothing in a run started by an ordinary user, or when root was never given up, so it can be
// called at any time and more than once.
void RegainRoot() {
    if (::getuid() == 0 && ::geteuid() != 0 && ::seteuid(0) != 0)
        ADD_FAILURE() << "could not regain root";
}

class LeversTest : public WindowTest {
protected:
    void TearDown() override {
        // Comes first because a failed ASSERT can end a test while it still acts as "nobody", who
        // might not be allowed to clear up the files.
        RegainRoot();
        // The hook is global; left in place it would make saves in later tests fail.
        pelm::SetWriteHook({});
        WindowTest::TearDown();
    }

    frmLevers& open() { return plat::Show<frmLevers>(); }

    // The result may be null, so callers test it before use.
    QCheckBox* box(frmLevers& window, const char* name) {
        return control<QCheckBox>(&window, name);
    }

    // Clicks a box beside its tick mark, as a user does.
    void tick(frmLevers& window, const char* name) {
        QCheckBox* check = box(window, name);
        // An ASSERT in a helper ends just the helper, not the calling test, which goes on with the
        // box unticked.
        ASSERT_NE(check, nullptr);
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
    }

    // The names of the ticked boxes.
    QStringList ticked(frmLevers& window) {
        // The names come in the order of AllBoxes, not in the order of the clicks, and expected
        // lists have to be written in that order too.
        QStringList names;
        for (const char* name : AllBoxes) {
            if (QCheckBox* check = box(window, name); check && check->isChecked())
                names << name;
        }
        return names;
    }

    bool isOpen() const { return plat::Windows::Find<frmLevers>() != nullptr; }
};

// One content of the lever table and the boxes that must be ticked when the window opens on it.
struct LoadCase {
    const char* what;
    // Each lever has one mask. From bit 0 the boxes are NWP 1, NEP 2, SWP 4, SEP 8, then NWC 16,
    // NEC 32, SWC 64 and SEC 128. Levers 5 to 8 have boxes for the first four bits only.
    Masks levers;
    QStringList ticked;
};

TEST_F(LeversTest, OpensWithTheTicksOfTheTableInMemory) {
    // 17 is 16 + 1 and ticks NWC and NWP. On lever 6, 20 is 16 + 4, and as 16 has no box there,
    // SWP alone is ticked. Values outside 0 to 255 act as the nearer end: 300 as 255, -4 as 0.
    const LoadCase cases[] = {
        {"all zero", {}, {}},
        {"17 on lever 1", {17, 0, 0, 0, 0, 0, 0, 0}, {"chk1NWP", "chk1NWC"}},
        {"20 on lever 6: its colour bit has no box", {0, 0, 0, 0, 0, 20, 0, 0}, {"chk6SWP"}},
        {"one bit each",
         {1, 2, 4, 8, 1, 2, 4, 8},
         {"chk1NWP", "chk2NEP", "chk3SWP", "chk4SEP", "chk5NWP", "chk6NEP", "chk7SWP", "chk8SEP"}},
        {"colour bits of levers 1 to 4",
         {128, 64, 32, 16, 0, 0, 0, 0},
         {"chk1SEC", "chk2SWC", "chk3NEC", "chk4NWC"}},
        {"300 acts as 255",
         {0, 300, 0, 0, 300, 0, 0, 0},
         {"chk2NWP", "chk2NEP", "chk2SWP", "chk2SEP", "chk2NWC", "chk2NEC", "chk2SWC", "chk2SEC",
          "chk5NWP", "chk5NEP", "chk5SWP", "chk5SEP"}},
        {"-4 acts as 0", {-4, 0, 0, 0, 0, 0, 0, -4}, {}},
    };
    for (const LoadCase& c : cases) {
        pelm::Levers = pelm::LeverTable(c.levers); // the file stays all zero
        frmLevers& window = open();
        EXPECT_EQ(ticked(window), c.ticked) << c.what;
        // Closing matters for the next round: open() on a window still open would bring it forward
        // with its old ticks instead of reading the table again.
        click(window.cmdLeverQuit);
        settle();
    }
}

// A table as it stands in memory and what a save without a single click makes of it in the file.
struct SaveCase {
    const char* what;
    Masks levers;
    Masks saved;
};

TEST_F(LeversTest, SavingRightAfterOpeningWritesTheTicksShown) {
    // A save is built from the boxes, so bits without a box are lost: on levers 5 to 8, 255
    // becomes 15, 20 becomes 4, and 16 and 240 become 0. Values out of range come back as the end
    // they were shown as: 32767 as 255, -32768 as 0.
    const SaveCase cases[] = {
        {"masks in range", {17, 34, 68, 136, 15, 1, 6, 9}, {17, 34, 68, 136, 15, 1, 6, 9}},
        {"colour bits of levers 5 to 8 are dropped",
         {0, 0, 0, 0, 255, 20, 16, 240},
         {0, 0, 0, 0, 15, 4, 0, 0}},
        {"masks outside 0 to 255",
         {300, -4, 32767, -32768, 300, -1, 0, 0},
         {255, 0, 255, 0, 15, 0, 0, 0}},
    };
    for (const SaveCase& c : cases) {
        pelm::Levers = pelm::LeverTable(c.levers);
        frmLevers& window = open();
        click(window.cmdLeverSave);
        settle();
        EXPECT_FALSE(isOpen()) << c.what;
        // Compares the text of the whole file, line ends included.
        EXPECT_EQ(leverFileText(), pelm::FormatLevers(c.saved)) << c.what;
        // The table keeps even values that the window cannot show; saving touches the file alone.
        EXPECT_EQ(pelm::Levers, pelm::LeverTable(c.levers)) << "the table is left alone";
    }
    // One check for all the rounds above, as the list is not cleared between them.
    EXPECT_TRUE(messages.isEmpty());
}

// Saving and reading are separate steps: the file changes at once, but the table, and with it a
// newly opened window, follows only when the file is read.
TEST_F(LeversTest, SaveWritesTheFileNotTheTableUntilTheNextRead) {
    // Put both in the table and in the file, so that a later difference between the two can come
    // from the save alone.
    const Masks before{17, 0, 0, 0, 0, 0, 0, 0};
    pelm::Levers = pelm::LeverTable(before);
    writeLevers(before);
    frmLevers& window = open();
    tick(window, "chk1NWC"); // off
    tick(window, "chk3SEC"); // on
    tick(window, "chk8SWP"); // on

    // Opening again while open only brings the window forward, ticks kept.
    EXPECT_EQ(&open(), &window);
    EXPECT_EQ(ticked(window), (QStringList{"chk1NWP", "chk3SEC", "chk8SWP"}));

    chooseMenu(&window, "File", "&Save Changes");
    settle();
    EXPECT_FALSE(isOpen());
    // Lever 1 loses the 16 of NWC, 17 - 16 = 1; lever 3 gains SEC, 128; lever 8 gains SWP, 4.
    const Masks after{1, 0, 128, 0, 0, 0, 0, 4};
    EXPECT_EQ(leverFileText(), pelm::FormatLevers(after));
    EXPECT_EQ(pelm::Levers, pelm::LeverTable(before));

    // The window closed with the save, so this one is new and fills its boxes from the table,
    // which still holds 17.
    frmLevers& reopened = open();
    EXPECT_EQ(ticked(reopened), (QStringList{"chk1NWP", "chk1NWC"})) << "the ticks before the save";
    click(reopened.cmdLeverQuit);
    settle();

    // Reads the saved file into the table, after which a newly opened window shows the saved
    // ticks.
    pelm::LoadLevers(); // as a Classic solve does
    EXPECT_EQ(ticked(open()), (QStringList{"chk1NWP", "chk3SEC", "chk8SWP"}));
}

// Follows the file and the table through two saves. What the lever window shows on opening depends
// on who last read the file, not on who last saved it.
TEST_F(LeversTest, TheLauncherAndTheClassicWindowOpenItWithTheTableAsTheyLastReadIt) {
    writeLevers({17, 0, 0, 0, 0, 0, 0, 0});
    frmIntro& intro = plat::Show<frmIntro>(); // reads the file
    click(intro.cmdConfig);
    frmLevers* levers = plat::Windows::Find<frmLevers>();
    ASSERT_NE(levers, nullptr);
    // 17 from the file, which the launcher read into the table as it opened.
    EXPECT_EQ(ticked(*levers), (QStringList{"chk1NWP", "chk1NWC"}));
    tick(*levers, "chk3SEC");
    click(levers->cmdLeverSave);
    settle();
    // The file now has 128 on lever 3, while the table still has 0 there.
    EXPECT_EQ(leverFileText(), pelm::FormatLevers({17, 0, 128, 0, 0, 0, 0, 0}));

    click(intro.cmdConfig); // at once: the launcher has not read the file again
    levers = plat::Windows::Find<frmLevers>();
    ASSERT_NE(levers, nullptr);
    EXPECT_EQ(ticked(*levers), (QStringList{"chk1NWP", "chk1NWC"})) << "ticks before the save";

    // Changed but not saved: the Classic window's menu brings the same window forward.
    tick(*levers, "chk5SEP");
    // This reading puts the first save, 17 and 128, into the table. The lever window already open
    // keeps the ticks it has.
    click(intro.cmdClassic); // the Classic window reads the file as it opens
    settle();
    frmPelm* classic = plat::Windows::Find<frmPelm>();
    ASSERT_NE(classic, nullptr);
    chooseMenu(classic, "Edit", "Change &Lever Definitions");
    // The same window, not a second one: the ticks not yet saved must survive.
    EXPECT_EQ(plat::Windows::Find<frmLevers>(), levers);
    EXPECT_EQ(ticked(*levers), (QStringList{"chk1NWP", "chk1NWC", "chk5SEP"}));
    click(levers->cmdLeverSave);
    settle();
    // The 128 on lever 3 is gone again. This window was filled from the table before that save was
    // read, and a save writes the ticks of all levers, not just the changed ones.
    EXPECT_EQ(leverFileText(), pelm::FormatLevers({17, 0, 0, 0, 8, 0, 0, 0}));

    // The table still has what the Classic window read on opening, the first save, although the
    // file has changed since.
    chooseMenu(classic, "Edit", "Change &Lever Definitions");
    levers = plat::Windows::Find<frmLevers>();
    ASSERT_NE(levers, nullptr);
    EXPECT_EQ(ticked(*levers), (QStringList{"chk1NWP", "chk1NWC", "chk3SEC"}))
        << "the table the Classic window read when it opened";
    click(levers->cmdLeverQuit);
    settle();

    // The search reads the file into the table, so the second save shows up at last: 8 on lever 5
    // and nothing on lever 3.
    click(classic->cmdSolution); // a Classic search reads the file again
    chooseMenu(classic, "Edit", "Change &Lever Definitions");
    levers = plat::Windows::Find<frmLevers>();
    ASSERT_NE(levers, nullptr);
    EXPECT_EQ(ticked(*levers), (QStringList{"chk1NWP", "chk1NWC", "chk5SEP"})) << "saved ticks";
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(LeversTest, QuitExitAndTheCloseBoxWriteNothing) {
    // A hand-written file with bare LF line ends: any save would rewrite it with CR LF.
    const std::string file = "17\n0\n0\n0\n0\n0\n0\n0\n";
    // Every way of leaving the window other than saving. Each gets the same treatment below.
    const std::pair<const char*, std::function<void(frmLevers&)>> ways[] = {
        {"Quit (No Save)", [](frmLevers& w) { click(w.cmdLeverQuit); }},
        {"File > Exit (no save)", [](frmLevers& w) { chooseMenu(&w, "File", "E&xit (no save)"); }},
        {"the close box", [](frmLevers& w) { w.close(); }},
    };
    for (const auto& [what, closeIt] : ways) {
        // Written anew in each round, so that one round's outcome cannot hide the next one's.
        writeLeverText(file);
        pelm::Levers = pelm::LeverTable({17, 0, 0, 0, 0, 0, 0, 0});
        frmLevers& window = open();
        // Takes off a tick that was set, and the next line sets one that was not, so both kinds of
        // change have to be dropped.
        tick(window, "chk1NWP");
        tick(window, "chk5SEP");
        closeIt(window);
        settle();
        EXPECT_FALSE(isOpen()) << what;
        // The bare LF line ends must still be there. This would catch even a save that wrote the
        // same numbers.
        EXPECT_EQ(leverFileText(), file) << what;
        EXPECT_EQ(pelm::Levers, pelm::LeverTable({17, 0, 0, 0, 0, 0, 0, 0})) << what;
        // The window is created again here and takes its ticks from the table, where the dropped
        // changes never arrived.
        EXPECT_EQ(ticked(open()), (QStringList{"chk1NWP", "chk1NWC"})) << what << ": ticks dropped";
        click(plat::Windows::Find<frmLevers>()->cmdLeverQuit);
        settle();
    }
}

// The save button has the focus when the window opens, so one key press is enough to save and
// close.
TEST_F(LeversTest, TheFocusedButtonSavesFromTheKeyboard) {
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        // Starts from a file of zeros, so the text found afterwards can only come from the save.
        writeLevers({});
        // On lever 8, 20 is 16 + 4. The 16 has no box there, so the file gets 4.
        pelm::Levers = pelm::LeverTable({3, 0, 0, 0, 0, 0, 0, 20});
        frmLevers& window = open();
        QWidget* focused = window.focusWidget();
        ASSERT_EQ(focused, window.cmdLeverSave) << "focus at opening";
        QTest::keyClick(focused, key);
        settle();
        EXPECT_FALSE(isOpen()) << key;
        EXPECT_EQ(leverFileText(), pelm::FormatLevers({3, 0, 0, 0, 0, 0, 0, 4})) << key;
    }
}

// Unlike the help and About windows, this one must not react to a stray Enter or Esc, since one of
// its buttons writes the file and the other drops the changes.
TEST_F(LeversTest, NoDefaultOrCancelButton) {
    const std::string file = leverFileText();
    frmLevers& window = open();
    // The focus is on the save button here, and Esc must neither press it nor close the window.
    QTest::keyClick(window.focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(isOpen()) << "Esc";

    // Enter on a box presses nothing: neither button is the default.
    tick(window, "chk2NEC");
    // The click moved the focus from the save button to the box, without which Enter would press
    // that button, as the test above shows.
    ASSERT_EQ(window.focusWidget(), box(window, "chk2NEC"));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(window.focusWidget(), key);
        settle();
        // Stops at once if the window has closed, because the next round uses it again.
        ASSERT_TRUE(isOpen()) << key;
    }
    // Enter and Esc did not toggle the box either.
    EXPECT_EQ(ticked(window), QStringList{"chk2NEC"});
    EXPECT_EQ(leverFileText(), file);
}

// One arrangement of the lever file and its folder, with the way back. The test of saves that must
// succeed uses it too, with no message named.
struct Failure {
    const char* what;
    const char* named;          // part of the message that names the failure
    // Runs just before the click on save in the one test, and before the window opens in the
    // other.
    std::function<bool()> make; // false: cannot be arranged here
    // Has to undo whatever was arranged, also when make gave up half-way.
    std::function<void()> mend;
};

namespace fs = std::filesystem;

// A failed save must cost nothing: one message, the window and its ticks still there, the old file
// whole, and a second try that works once the cause is gone.
TEST_F(LeversTest, AFailedSaveKeepsTheWindowTheTicksAndTheOldFile) {
    const std::string old = pelm::FormatLevers({17, 2, 3, 4, 5, 6, 7, 8});
    // The lever file's path, which the cases below turn into a folder, a protected file or a link.
    const auto dat = [this] { return dir() / pelm::LeverFileName; };
    // The order matters: root first, then access to the folder, and only then can whatever stands
    // in the file's place be removed and the old text written. remove_all copes with a folder and
    // takes away a link itself, not its target.
    const auto reset = [&, this] {
        RegainRoot();
        fs::permissions(dir(), fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
        fs::remove_all(dat());
        writeLeverText(old);
    };
    const Failure failures[] = {
        {"pelmutil.dat is a folder", "a folder has that name",
         [&] {
             // The name has to be free before a folder can take it.
             fs::remove(dat());
             fs::create_directory(dat());
             return true;
         },
         reset},
        {"the file is read-only", "the file is read-only",
         [&] {
             fs::permissions(dat(), fs::perms::owner_read | fs::perms::group_read |
                                        fs::perms::others_read);
             // When run as root, the file is first given to the user the save will run as.
             // Otherwise the save would fail because of the owner, and the message would be
             // another one.
             if (::geteuid() == 0 && ::chown(dat().c_str(), Nobody, Nobody) != 0)
                 return false;
             return BecomeOrdinaryUser();
         },
         reset},
        {"the file belongs to another user", "the file belongs to another user",
         [&] {
             // Root's file in a folder the user may write: only a test run as root has one.
             fs::permissions(dir(), fs::perms::all);
             // An ordinary user cannot have a file owned by root arranged, so the case is passed
             // over there. As root, the file stays root's while the save runs as "nobody", and the
             // folder, open to all, cannot be what stops it.
             return ::geteuid() == 0 && BecomeOrdinaryUser();
         },
         reset},
        {"a link that points nowhere", "which does not exist",
         [&] {
             fs::remove(dat());
             // The target is a relative name that does not exist, so the link is there but leads
             // to no file.
             fs::create_symlink("gone.dat", dat());
             return true;
         },
         reset},
        {"a write fails part-way", "Input/output error",
         [] {
             // Lets the writing go on while fewer than 6 bytes have been written and then makes it
             // fail, with the old file at stake.
             pelm::SetWriteHook([](std::size_t written) { return written < 6; });
             return true;
         },
         [] { pelm::SetWriteHook({}); }},
    };
    for (const Failure& f : failures) {
        writeLeverText(old);
        messages.clear();
        // The table matches the file, so the two ticks below are the only difference a save can
        // write.
        pelm::Levers = pelm::LeverTable({17, 2, 3, 4, 5, 6, 7, 8});
        frmLevers& window = open();
        tick(window, "chk2SEC");
        tick(window, "chk7SEP");
        // Remembered before the save, to be compared after it.
        const QStringList shown = ticked(window);
        // The case cannot be arranged on this run. Its traces are undone and the window closed, so
        // that the next case starts afresh.
        if (!f.make()) {
            f.mend();
            click(window.cmdLeverQuit);
            settle();
            continue;
        }
        // symlink_status looks at the link itself. Plain status would follow it and report the
        // link that points nowhere as not found.
        const auto type = fs::symlink_status(dat()).type();

        // Earlier rounds have closed windows too, so the count is compared with its value before
        // the click and not with zero.
        const int closed = lastClosedCount;
        click(window.cmdLeverSave);
        settle();
        // Must hold before messages[0] is used below.
        ASSERT_EQ(messages.size(), 1) << f.what;
        EXPECT_TRUE(messages[0].contains("pelmutil.dat")) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(f.named)) << messages[0].toStdString();
        // -1 and the status 0 below say that the failed save neither ended the program nor marked
        // it as failed.
        EXPECT_EQ(endedWith, -1) << f.what;
        EXPECT_EQ(plat::FailureStatus(), 0) << f.what;
        EXPECT_EQ(lastClosedCount, closed) << f.what;
        // Compares addresses: it has to be the same window, not one opened again.
        ASSERT_EQ(plat::Windows::Find<frmLevers>(), &window) << f.what;
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(ticked(window), shown) << f.what;
        // A link must still be a link and a folder still a folder: the failed save may not have
        // replaced what it found.
        EXPECT_EQ(fs::symlink_status(dat()).type(), type) << f.what;
        // The folder and the link that leads nowhere have no old text to compare.
        if (type == fs::file_type::regular) {
            EXPECT_EQ(leverFileText(), old) << f.what;
        }
        // Only the lever file is left in the folder: no temporary file stays behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir()), {}), 1) << f.what;

        // Once the cause is mended, the same window saves.
        f.mend();
        chooseMenu(&window, "File", "&Save Changes");
        settle();
        EXPECT_FALSE(isOpen()) << f.what;
        // Lever 2 gains SEC, 2 + 128 = 130, and lever 7 gains SEP, 7 + 8 = 15. The ticks set
        // before the failure were saved in the end.
        EXPECT_EQ(leverFileText(), pelm::FormatLevers({17, 130, 3, 4, 5, 6, 15, 8})) << f.what;
        // Still the one message from the failure; the save that worked adds none.
        EXPECT_EQ(messages.size(), 1) << f.what;
    }
}

// Two arrangements that look like obstacles but must not stop a save.
TEST_F(LeversTest, SavesThroughALinkAndIntoAFolderTheUserMayNotWrite) {
    const fs::path dat = dir() / pelm::LeverFileName;
    const fs::path target = dir() / "kept" / "levers.dat";
    // No message is named, because none may appear.
    const Failure ways[] = {
        {"through a link to a file in another folder", nullptr,
         [&] {
             fs::create_directory(target.parent_path());
             // The real file moves into the other folder first, and the link then takes its old
             // name. Reading through the link finds the same text.
             fs::rename(dat, target);
             fs::create_symlink("kept/levers.dat", dat);
             return true;
         },
         [] {}},
        {"into a read-only folder, the file being writable", nullptr,
         [&] {
             // As root, hands the file to "nobody", who could not write it otherwise.
             if (::geteuid() == 0 && ::chown(dat.c_str(), Nobody, Nobody) != 0)
                 return false;
             // Without write permission on the folder nothing can be created or renamed in it, so
             // the save has to write into the existing file.
             fs::permissions(
                 dir(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                 fs::perm_options::remove);
             return BecomeOrdinaryUser();
         },
         [] { RegainRoot(); }},
    };
    for (const Failure& way : ways) {
        writeLevers({17, 0, 0, 0, 0, 0, 0, 0});
        pelm::Levers = pelm::LeverTable({17, 0, 0, 0, 0, 0, 0, 0});
        // Unlike the failures above, a case that cannot be arranged counts as a failed test and is
        // not skipped.
        ASSERT_TRUE(way.make()) << way.what;
        // The real place of the file with links resolved, noted before the save. If the save
        // replaced the link with a new file, the same call would give another path below.
        const fs::path written = fs::canonical(dat);
        frmLevers& window = open();
        tick(window, "chk3SEC");
        click(window.cmdLeverSave);
        settle();
        // Back to root before the checks and the clearing up.
        way.mend();
        EXPECT_TRUE(messages.isEmpty()) << way.what << ": " << messages.join("\n").toStdString();
        EXPECT_FALSE(isOpen()) << way.what;
        EXPECT_EQ(leverFileText(), pelm::FormatLevers({17, 0, 128, 0, 0, 0, 0, 0})) << way.what;
        EXPECT_EQ(fs::canonical(dat), written) << way.what << ": a link stays a link";
        // Gives the owner write access to the folder again, which removing the file needs.
        fs::permissions(dir(), fs::perms::owner_all, fs::perm_options::add);
        // Removes the link or the plain file, whichever stands there; a link's target goes with
        // its folder in the next line, which does nothing if there is no such folder.
        fs::remove(dat);
        fs::remove_all(target.parent_path());
        messages.clear();
    }
}

// Ways to read the lever file from another window while the Define Levers window is open.
struct Reader {
    const char* what;
    std::function<void()> open; // opens that window and the Define Levers window from it
    std::function<void()> read;
};

// When reading the file fails, the other windows close, but the lever window stays with its
// unsaved ticks, because saving from it is what can put the file right again.
TEST_F(LeversTest, AFailedReadElsewhereKeepsThisWindowAndItsUnsavedTicks) {
    // The first entry also opens the About box, so that more than one other window has to close.
    const Reader readers[] = {
        {"the Classic window's solution button",
         [] {
             chooseMenu(&plat::Show<frmPelm>(), "Edit", "Change &Lever Definitions");
             plat::Show<frmAbout>();
         },
         [] { click(plat::Windows::Find<frmPelm>()->cmdSolution); }},
        {"the launcher's Pelm Combo", [] { click(plat::Show<frmIntro>().cmdConfig); },
         [] { click(plat::Windows::Find<frmIntro>()->cmdDefault); }},
    };
    for (const Reader& reader : readers) {
        writeLevers({17, 0, 0, 0, 0, 0, 0, 0});
        // Emptied so that the ticks found after opening must come from the file, as read by the
        // window that opens first.
        pelm::Levers = {};
        messages.clear();
        // Each round ends with the last window closing, so the count starts again from zero.
        lastClosedCount = 0;
        reader.open();
        frmLevers* window = plat::Windows::Find<frmLevers>();
        ASSERT_NE(window, nullptr) << reader.what;
        tick(*window, "chk1NWC"); // off
        tick(*window, "chk4SEP"); // on
        const QStringList shown = ticked(*window);

        // With CR LF each one-digit line takes 3 bytes, and 7 times 3 is 21. The cut falls right
        // after the seventh line, and the eighth is missing altogether.
        writeLeverText(pelm::FormatLevers({1, 2, 3, 4, 5, 6, 7, 8}).substr(0, 21)); // 7 lines
        // Reads the damaged file while the lever window is open with changed ticks.
        reader.read();
        settle();
        ASSERT_EQ(messages.size(), 1) << reader.what;
        EXPECT_TRUE(messages[0].contains("pelmutil.dat, line 8: the file ends after 7"))
            << messages[0].toStdString();
        EXPECT_EQ(endedWith, -1) << reader.what << ": the program goes on";
        // The lever window kept the program alive, so no last window has closed yet.
        EXPECT_EQ(lastClosedCount, 0) << reader.what;
        ASSERT_EQ(plat::Windows::Find<frmLevers>(), window) << reader.what;
        EXPECT_EQ(plat::Windows::Count(), 1) << reader.what << ": every other window closed";
        EXPECT_TRUE(window->isVisible());
        // The ticks are still the user's, with nothing taken over from the seven lines that could
        // be read.
        EXPECT_EQ(ticked(*window), shown) << reader.what;

        // Its save writes a whole file again, and the program ends as it closes.
        click(window->cmdLeverSave);
        settle();
        // Lever 1 is 17 - 16 = 1 and lever 4 has SEP, 8. The numbers of the damaged file play no
        // part, since the save writes the ticks.
        EXPECT_EQ(leverFileText(), pelm::FormatLevers({1, 0, 0, 8, 0, 0, 0, 0})) << reader.what;
        // The lever window was the last one left, and closing it now counts as the end of the
        // program.
        EXPECT_EQ(lastClosedCount, 1) << reader.what;
        EXPECT_EQ(plat::Windows::Count(), 0) << reader.what;
    }
}

// The program ends with its last window, whichever that is, and closing one of several must not
// end it.
TEST_F(LeversTest, ProgramKeepsRunningWhileThisWindowIsOpen) {
    frmLevers& window = open();
    plat::Show<frmAbout>().close();
    settle();
    chooseMenu(&window, "Help", "&How to Configure the Levers");
    // Closes the help window just opened from the menu, the second window to come and go beside
    // the lever window.
    plat::Windows::Find<frmHelpHow>()->close();
    settle();
    EXPECT_EQ(lastClosedCount, 0);
    EXPECT_TRUE(isOpen());
    click(window.cmdLeverQuit);
    // Checked straight after the click with no settle() between, so the count has to rise within
    // the click itself.
    EXPECT_EQ(lastClosedCount, 1);
}

TEST_F(LeversTest, HelpAndAboutOpenBesideItAndStayOpenWhenItCloses) {
    frmLevers& window = open();
    chooseMenu(&window, "Help", "&How to Configure the Levers");
    chooseMenu(&window, "Help", "&About PelmUtil");
    frmHelpHow* help = plat::Windows::Find<frmHelpHow>();
    ASSERT_NE(help, nullptr);
    ASSERT_NE(plat::Windows::Find<frmAbout>(), nullptr);
    // The table is all zero here, so the window had no ticks to begin with and opening the others
    // must not have added one.
    EXPECT_EQ(ticked(window), QStringList{}) << "the window is unchanged";

    chooseMenu(&window, "Help", "&How to Configure the Levers");
    EXPECT_EQ(plat::Windows::Find<frmHelpHow>(), help) << "the same help window comes forward";
    // The lever window, the help window and the About box; choosing the menu item twice made no
    // second help window.
    EXPECT_EQ(plat::Windows::Count(), 3);

    click(window.cmdLeverQuit);
    settle();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(plat::Windows::Find<frmHelpHow>(), help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_NE(plat::Windows::Find<frmAbout>(), nullptr);
    // Two windows are still open, so the lever window was not the last to close.
    EXPECT_EQ(lastClosedCount, 0);
}

// Checks the tab order twice: by pressing Tab as a user does, and by following Qt's focus chain
// directly.
TEST_F(LeversTest, TabWalksButtonsThenEachLeversBoxes) {
    // The 2 buttons and 48 boxes, then the first button again to show that the walk closes into a
    // ring: 51 names. The order within a frame differs between levers; levers 2 to 4 run backwards
    // from SEP.
    const QStringList expected = {
        "cmdLeverSave", "cmdLeverQuit", //
        "chk1NWC",      "chk1NWP",      "chk1NEC", "chk1NEP",
        "chk1SWC",      "chk1SWP",      "chk1SEC", "chk1SEP", //
        "chk2SEP",      "chk2SEC",      "chk2SWP", "chk2SWC",
        "chk2NEP",      "chk2NEC",      "chk2NWP", "chk2NWC", //
        "chk3SEP",      "chk3SEC",      "chk3SWP", "chk3SWC",
        "chk3NEP",      "chk3NEC",      "chk3NWP", "chk3NWC", //
        "chk4SEP",      "chk4SEC",      "chk4SWP", "chk4SWC",
        "chk4NEP",      "chk4NEC",      "chk4NWP", "chk4NWC", //
        "chk5SEP",      "chk5SWP",      "chk5NEP", "chk5NWP", //
        "chk6NWP",      "chk6NEP",      "chk6SWP", "chk6SEP", //
        "chk7NWP",      "chk7NEP",      "chk7SWP", "chk7SEP", //
        "chk8NWP",      "chk8NEP",      "chk8SWP", "chk8SEP", //
        "cmdLeverSave",                                       // round
    };
    frmLevers& window = open();
    // The first name is the widget with the focus at opening, before any key is pressed.
    QStringList walked{window.focusWidget()->objectName()};
    // Starts at 1 because the first name is already there, which leaves 50 key presses.
    for (qsizetype i = 1; i < expected.size(); ++i) {
        QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
        walked << window.focusWidget()->objectName();
    }
    EXPECT_EQ(walked, expected);

    QStringList chain; // the focus chain itself, focusable widgets only
    // The focus chain is a ring and never ends in null, so the loop is bounded by the number of
    // names wanted. Frames, menus and other widgets that Tab does not reach are passed over.
    for (QWidget* w = window.cmdLeverSave; chain.size() < expected.size() - 1;
         w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            chain << w->objectName();
    }
    // Compared without the last name, which only repeats the first.
    EXPECT_EQ(chain, expected.mid(0, expected.size() - 1));
}

TEST_F(LeversTest, WindowMenusAndButtons) {
    frmLevers& window = open();
    EXPECT_EQ(window.windowTitle(), "Define Levers");
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "fixed border";
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window) << "an ordinary window";
    EXPECT_TRUE(plat::SkipsTaskbar(window)) << "no taskbar button";
    // Icons have no useful comparison of their own, so the pixels drawn at two sizes are compared
    // instead.
    const QIcon wrench = plat::pictures::wrenchIcon();
    for (int size : {16, 32})
        EXPECT_EQ(window.windowIcon().pixmap(size).toImage(), wrench.pixmap(size).toImage())
            << "the program's wrench, " << size << " px";
    EXPECT_EQ(window.client()->mapToGlobal(QPoint(0, 0)), plat::PxPoint(3150, 1125));
    // 6315 by 7050 twips are 421 by 470 pixels. It is the client area that is measured, not the
    // window with its frame.
    EXPECT_EQ(window.client()->size(), plat::PxRect(0, 0, 6315, 7050).size());

    // No button is bound to Enter or Esc, the setting behind the test NoDefaultOrCancelButton.
    EXPECT_EQ(window.defaultButton(), nullptr);
    EXPECT_EQ(window.cancelButton(), nullptr);
    EXPECT_EQ(window.cmdLeverQuit->text(), "Quit (No Save)");
    EXPECT_EQ(window.cmdLeverSave->text(), "Exit and Save Changes");
    // Both buttons share one typeface and size; the bold type checked below is what sets the
    // saving one apart.
    for (QPushButton* button : {window.cmdLeverQuit, window.cmdLeverSave}) {
        EXPECT_EQ(button->font().family(), "MS Sans Serif");
        EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 9.75);
    }
    EXPECT_FALSE(window.cmdLeverQuit->font().bold());
    EXPECT_TRUE(window.cmdLeverSave->font().bold());

    // Flattens the menus into one list: a title as it is, its items indented by two blanks, a
    // separator as "-". One comparison then covers texts, order and grouping.
    QStringList menus;
    for (QAction* title : window.findChild<QMenuBar*>()->actions()) {
        menus << title->text();
        for (QAction* item : title->menu()->actions())
            menus << (item->isSeparator() ? "-" : "  " + item->text());
    }
    EXPECT_EQ(menus, (QStringList{"File", "  &Save Changes", "-", "  E&xit (no save)", "Help",
                                  "  &How to Configure the Levers", "-", "  &About PelmUtil"}));
    // Covers titles and items alike: the menus can be used through their access keys but have no
    // key combinations of their own.
    for (QAction* item : window.findChildren<QAction*>())
        EXPECT_TRUE(item->shortcut().isEmpty()) << item->text().toStdString();

    // Moved by the user, it still opens at its own place next time.
    window.move(window.pos() + QPoint(100, 80));
    // Makes sure the window really moved; if it had not, the last check would prove nothing.
    ASSERT_NE(window.client()->mapToGlobal(QPoint(0, 0)), plat::PxPoint(3150, 1125));
    click(window.cmdLeverQuit);
    settle();
    EXPECT_EQ(open().client()->mapToGlobal(QPoint(0, 0)), plat::PxPoint(3150, 1125));
}

// One control of the window with its text and its place in twips.
struct Row {
    const char* name;
    // The title of a frame or the text of a button or box, compared exactly: "NEColor" on lever 1
    // and "NE Color" on lever 2 are different captions.
    const char* caption;
    // Measured from the parent, not from the window: chk1NWC and chk2NWC both stand at 120, 360,
    // although their frames start at 120 and at 3240.
    int left, top, width, height;
};

TEST_F(LeversTest, LayoutCaptionsAndNothingCut) {
    const Row rows[] = {
        {"fraL1", "Lever 1 Changes", 120, 120, 3015, 1695},
        {"fraL2", "Lever 2 Changes", 3240, 120, 3015, 1695},
        {"fraL3", "Lever 3 Changes", 120, 1920, 3015, 1695},
        {"fraL4", "Lever 4 Changes", 3240, 1920, 3015, 1695},
        {"FraL5", "Lever 5 Changes", 120, 3720, 3015, 1215},
        {"fraL6", "Lever 6 Changes", 3240, 3720, 3015, 1215},
        {"fraL7", "Lever 7 Changes", 120, 5040, 3015, 1215},
        {"fraL8", "Lever 8 Changes", 3240, 5040, 3015, 1215},
        {"cmdLeverQuit", "Quit (No Save)", 120, 6360, 2055, 615},
        {"cmdLeverSave", "Exit and Save Changes", 3240, 6360, 3015, 615},
        {"chk1NWC", "NW Color", 120, 360, 1095, 255},
        {"chk1NEC", "NEColor", 1560, 360, 1095, 255},
        {"chk1NWP", "NW Up/Down", 120, 600, 1335, 255},
        {"chk1NEP", "NE Up/Down", 1560, 600, 1335, 255},
        {"chk1SWC", "SW Color", 120, 1080, 1215, 255},
        {"chk1SEC", "SEColor", 1560, 1080, 1095, 255},
        {"chk1SWP", "SW Up/Down", 120, 1320, 1335, 255},
        {"chk1SEP", "SE Up/Down", 1560, 1320, 1335, 255},
        {"chk2NWC", "NW Color", 120, 360, 1095, 255},
        {"chk2NEC", "NE Color", 1560, 360, 1335, 255},
        {"chk2NWP", "NW Up/Down", 120, 600, 1335, 255},
        {"chk2NEP", "NE Up/Down", 1560, 600, 1335, 255},
        {"chk2SWC", "SW Color", 120, 1080, 1215, 255},
        {"chk2SEC", "SE Color", 1560, 1080, 1335, 255},
        {"chk2SWP", "SW Up/Down", 120, 1320, 1335, 255},
        {"chk2SEP", "SE Up/Down", 1560, 1320, 1335, 255},
        {"chk3NWC", "NW Color", 120, 360, 1335, 255},
        {"chk3NEC", "NE Color", 1560, 360, 1335, 255},
        {"chk3NWP", "NW Up/Down", 120, 600, 1335, 255},
        {"chk3NEP", "NE Up/Down", 1560, 600, 1335, 255},
        {"chk3SWC", "SW Color", 120, 1080, 1335, 255},
        {"chk3SEC", "SE Color", 1560, 1080, 1335, 255},
        {"chk3SWP", "SW Up/Down", 120, 1320, 1335, 255},
        {"chk3SEP", "SE Up/Down", 1560, 1320, 1335, 255},
        {"chk4NWC", "NW Color", 120, 360, 1335, 255},
        {"chk4NEC", "NE Color", 1560, 360, 1215, 255},
        {"chk4NWP", "NW Up/Down", 120, 600, 1335, 255},
        {"chk4NEP", "NE Up/Down", 1560, 600, 1335, 255},
        {"chk4SWC", "SW Color", 120, 1080, 1335, 255},
        {"chk4SEC", "SE Color", 1560, 1080, 1335, 255},
        {"chk4SWP", "SW Up/Down", 120, 1320, 1335, 255},
        {"chk4SEP", "SE Up/Down", 1560, 1320, 1335, 255},
        {"chk5NWP", "NW Up/Down", 120, 360, 1335, 255},
        {"chk5NEP", "NE Up/Down", 1560, 360, 1335, 255},
        {"chk5SWP", "SW Up/Down", 120, 840, 1335, 255},
        {"chk5SEP", "SE Up/Down", 1560, 840, 1335, 255},
        {"chk6NWP", "NW Up/Down", 120, 360, 1335, 255},
        {"chk6NEP", "NE Up/Down", 1560, 360, 1335, 255},
        {"chk6SWP", "SW Up/Down", 120, 840, 1335, 255},
        {"chk6SEP", "SE Up/Down", 1560, 840, 1335, 255},
        {"chk7NWP", "NW Up/Down", 120, 360, 1335, 255},
        {"chk7NEP", "NE Up/Down", 1560, 360, 1335, 255},
        {"chk7SWP", "SW Up/Down", 120, 840, 1335, 255},
        {"chk7SEP", "SE Up/Down", 1560, 840, 1335, 255},
        {"chk8NWP", "NW Up/Down", 120, 360, 1335, 255},
        {"chk8NEP", "NE Up/Down", 1560, 360, 1335, 255},
        {"chk8SWP", "SW Up/Down", 120, 840, 1335, 255},
        {"chk8SEP", "SE Up/Down", 1560, 840, 1335, 255},
    };
    frmLevers& window = open();
    // Collects the places for a single call of ExpectPlaced after the loop, while the captions are
    // checked one by one.
    std::vector<Placed> placed;
    for (const Row& row : rows) {
        placed.push_back({row.name, row.left, row.top, row.width, row.height});
        auto* w = control(&window, row.name);
        ASSERT_NE(w, nullptr);
        // Frames and buttons keep their text in different properties. A cast that gives null means
        // the widget is no frame, and then it has to be a button or a check box.
        const QString shown = qobject_cast<QGroupBox*>(w)
                                  ? qobject_cast<QGroupBox*>(w)->title()
                                  : qobject_cast<QAbstractButton*>(w)->text();
        EXPECT_EQ(shown, row.caption) << row.name;
    }
    ExpectPlaced(&window, placed);
    // Levers 1 to 4 have 8 boxes and levers 5 to 8 have 4: 32 + 16 = 48. This would catch a box
    // that the table does not list.
    EXPECT_EQ(window.findChildren<QCheckBox*>().size(), 48);

    // Each lever's boxes sit in that lever's frame.
    for (const char* name : AllBoxes) {
        // The fourth character is the lever's number: "chk6NWP" gives "6" and so "fraL6". Lever 5
        // is the exception, as its frame's name has a capital F and the comparison minds the case.
        const QString frame =
            QString(name).mid(3, 1) == "5" ? "FraL5" : "fraL" + QString(name).mid(3, 1);
        EXPECT_EQ(box(window, name)->parentWidget()->objectName(), frame) << name;
        // A box with a third state could be neither ticked nor clear, and a mask bit has no value
        // for that.
        EXPECT_FALSE(box(window, name)->isTristate()) << name;
    }
    // CutTexts measures a check box by its size hint, which also holds room for the focus frame
    // around the caption; what must fit is the caption itself beside the tick mark.
    std::vector<std::string> cut;
    for (const std::string& line : CutTexts(&window)) {
        // Lines for check boxes start with their name, "chk...", and are dropped here because the
        // loop below measures those itself. Lines for other controls are kept.
        if (line.rfind("chk", 0) != 0)
            cut.push_back(line);
    }
    for (QCheckBox* check : window.findChildren<QCheckBox*>()) {
        QStyleOptionButton option;
        // Takes over the box's state, size and font settings, which the style uses to work out its
        // parts.
        option.initFrom(check);
        option.text = check->text();
        // The room that the style leaves for the caption once the tick mark and its gap are taken
        // off.
        const QRect text =
            check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
        // The widths are compared in the box's own font. A caption exactly as wide as its room
        // still fits.
        if (QFontMetrics(check->font()).horizontalAdvance(check->text()) > text.width())
            cut.push_back(check->objectName().toStdString() + ": caption wider than its room");
    }
    EXPECT_TRUE(cut.empty()) << testing::PrintToString(cut);
}

} // namespace
