// The About box: what it shows, its keys, and "System Info..." finding the system information
// tool through the registry and the file test.
#include "support/layout.h"
#include "support/window_test.h"

#include "levers/frmLevers.h"
#include "platform/controls.h"
#include "platform/registry.h"
#include "platform/taskbar.h"
#include "platform/twips.h"
#include "screens/frmAbout.h"
#include "screens/frmPelm.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using plat::HKEY_LOCAL_MACHINE;
using Bytes = std::vector<std::uint8_t>;

// The tests compare this with the whole list of messages joined by "|", which makes a second,
// unexpected message fail them as well.
const QString Unavailable = "System Information Is Unavailable At This Time";
// First place looked up: its "PATH" value names the program file itself. The second place is tried
// when this lookup reports nothing found.
constexpr const char* SysInfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
// Second place looked up: its "MSINFO" value names the folder that should hold MSINFO32.EXE, not
// the program.
constexpr const char* LocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";

// Gives the raw bytes of a text value. Text("x") is {'x', 0} and Text("x", false) is {'x'},
// because a stored text may or may not carry its closing NUL and both forms are tested.
Bytes Text(const std::string& text, bool nul = true) {
    Bytes bytes(text.begin(), text.end());
    if (nul) {
        bytes.push_back(0);
    }
    return bytes;
}

// Stores the bytes under the given type without checking that they agree, which lets a case pair a
// text type with zero bytes or leave out the NUL.
void Set(const char* key, const char* name, std::uint32_t type, Bytes bytes) {
    plat::registry::SetValue(HKEY_LOCAL_MACHINE, key, name, type, std::move(bytes));
}

// The stand-in tool: leaves the file "ran" beside itself when it runs.
void WriteTool(const fs::path& file) {
    // The script finds its own folder through $0, so the mark lands beside the tool whatever the
    // working directory is when it starts.
    std::ofstream(file) << "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\n";
    // The owner's execute bit is what allows the script to be started; a newly written file does
    // not have it.
    fs::permissions(file, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
}

// Gives each test an empty registry and two folders, one with the tool and one without. A test
// fills the registry itself before it presses the button.
class AboutTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The registry is reached through free functions rather than a fixture member, so values
        // left by an earlier test could otherwise decide which lookup succeeds here.
        plat::registry::Clear();
        // dir() comes from the base fixture, whose SetUp therefore runs first.
        tools = dir() / "Tools";
        empty = dir() / "Empty";
        fs::create_directories(tools);
        fs::create_directories(empty);
        WriteTool(tools / "MSINFO32.EXE");
    }
    void TearDown() override {
        // Leaves nothing in the registry for tests of other fixtures.
        plat::registry::Clear();
        WindowTest::TearDown();
    }

    // Waits, within a bound, for the detached tool to leave its mark.
    bool toolRan() const {
        // At most 1000 waits of 10 ms, about 10 seconds. The loop ends as soon as the mark exists,
        // so a passing test rarely waits long.
        for (int i = 0; i < 1000 && !fs::exists(tools / "ran"); ++i) {
            QTest::qWait(10);
        }
        // The loop also ends when time runs out, so the file is tested once more to tell the two
        // endings apart.
        return fs::exists(tools / "ran");
    }

    // Doubles as the place where toolRan() looks for the mark.
    fs::path tools; // holds MSINFO32.EXE
    fs::path empty; // holds nothing
};

TEST_F(AboutTest, ShowsItsControlsInPlace) {
    frmAbout& about = plat::Show<frmAbout>();
    EXPECT_EQ(about.windowTitle(), "About Pelm Lever Utility");
    EXPECT_FALSE(about.windowIcon().isNull());
    // The mask strips the button hints and leaves the window type. A dialog or tool window would
    // give another value here.
    EXPECT_EQ(about.windowFlags() & Qt::WindowType_Mask, Qt::Window) << "an ordinary window";
    EXPECT_TRUE(plat::SkipsTaskbar(about)) << "no taskbar button";
    EXPECT_TRUE(about.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(about.windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes leave the user nothing to resize.
    EXPECT_EQ(about.minimumSize(), about.maximumSize()) << "fixed border";
    // Positions are left, top, width and height in twips, at 15 to the pixel: the picture's 480
    // twips are 480 / 15 = 32 pixels.
    ExpectPlaced(&about, {
                             {"picIcon", 240, 240, 480, 480}, // sized to its 32 x 32 picture
                             {"lblTitle", 1050, 240, 3885, 480},
                             {"lblVersion", 1050, 780, 3885, 225},
                             {"lblDescription", 1050, 1125, 3885, 1170},
                             {"cmdOK", 4245, 2760, 1260, 345},
                             {"cmdSysInfo", 4260, 3240, 1245, 345},
                         });
    // The list is printed on failure, so the message names the texts that do not fit.
    EXPECT_TRUE(CutTexts(&about).empty()) << testing::PrintToString(CutTexts(&about));

    EXPECT_EQ(about.picIcon->picture().size(), QSize(32, 32));
    EXPECT_EQ(about.lblTitle->text(), "Pelm Lever Utility");
    EXPECT_EQ(about.lblTitle->font().family(), "MS Sans Serif");
    EXPECT_EQ(about.lblTitle->font().pointSizeF(), 12);
    EXPECT_FALSE(about.lblTitle->font().bold());
    EXPECT_EQ(about.lblDescription->text(),
              "This utility will calculate the moves required to raise the Pelm platform in "
              "Galdrun 37. The user inputs the different values of each lever (as each server has "
              "slightly different lever values) and this program will tell the user the lever "
              "pulls required to raise the Pelm entry platform for any initial condition of the "
              "pillars.");
    for (QLabel* label : {about.lblTitle, about.lblDescription}) {
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
    EXPECT_EQ(about.cmdOK->text(), "OK");
    EXPECT_EQ(about.cmdSysInfo->text(), "&System Info...");
    // Focus starts on OK, which OkEnterAndEscCloseTheBox relies on when it sends its keys to the
    // focused widget.
    EXPECT_EQ(about.focusWidget(), about.cmdOK);
}

TEST_F(AboutTest, EtchedRuleUnderTheDescription) {
    frmAbout& about = plat::Show<frmAbout>();
    struct Expected {
        const char* name;
        int x1, y1, x2, y2;
        QColor color;
    };
    // The grey line lies 15 twips, one pixel, above the white one: 2445 / 15 = 163 and 2460 / 15 =
    // 164. The pair reads as a groove.
    const Expected lines[] = {
        {"Line1_1", 90, 2445, 5654, 2445, QColor(0x80, 0x80, 0x80)},
        {"Line1_0", 105, 2460, 5654, 2460, QColor(Qt::white)},
    };
    for (const Expected& e : lines) {
        auto* line = control<plat::Line>(&about, e.name);
        // Stops the test here, because the checks below use the pointer.
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->from(), plat::PxPoint(e.x1, e.y1)) << e.name;
        EXPECT_EQ(line->to(), plat::PxPoint(e.x2, e.y2)) << e.name;
        EXPECT_EQ(line->color(), e.color) << e.name;
    }
    EXPECT_EQ(control<plat::Line>(&about, "Line1_0")->height(),
              control<plat::Line>(&about, "Line1_1")->height() + 1)
        << "the white line is 2 pixels wide, the grey one 1";
}

// Builds the form directly instead of through plat::Show, so the label can be seen before and
// after Form_Load.
TEST_F(AboutTest, LoadShowsTheBuildVersion) {
    frmAbout about;
    // The bare caption stands until Form_Load replaces it with the full version text.
    EXPECT_EQ(about.lblVersion->text(), "Version");
    about.Form_Load();
    EXPECT_EQ(about.lblVersion->text(), "Version 1.3.1");
    EXPECT_EQ(about.windowTitle(), "About Pelm Lever Utility");
    EXPECT_EQ(about.lblTitle->text(), "Pelm Lever Utility");
}

TEST_F(AboutTest, OkEnterAndEscCloseTheBox) {
    // Each round needs a new box, since the key closes the one before. The reference from an
    // earlier round must not be used again.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        frmAbout& about = plat::Show<frmAbout>();
        ASSERT_EQ(about.focusWidget(), about.cmdOK);
        QTest::keyClick(about.focusWidget(), key);
        // Lets the closing finish before the window list is asked.
        settle();
        EXPECT_EQ(plat::Windows::Find<frmAbout>(), nullptr) << key;
    }
    // The mouse takes the same way out as the keys.
    click(plat::Show<frmAbout>().cmdOK);
    settle();
    EXPECT_EQ(plat::Windows::Find<frmAbout>(), nullptr);
}

TEST_F(AboutTest, AltSPressesSystemInfo) {
    frmAbout& about = plat::Show<frmAbout>();
    // Qt delivers access keys through its shortcut system, which needs the window to be active;
    // without this wait the key could be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    QTest::keyClick(about.focusWidget(), Qt::Key_S, Qt::AltModifier);
    // An access key presses its button briefly before it clicks.
    for (int i = 0; i < 500 && messages.isEmpty(); ++i) {
        // Waits at most 500 times 10 ms, about 5 seconds, and goes on as soon as a message
        // arrives.
        QTest::qWait(10);
    }
    EXPECT_EQ(messages.join('|'), Unavailable) << "this platform's registry names no tool";
    EXPECT_EQ(titles.join('|'), "PelmUtil");
    EXPECT_TRUE(about.isVisible());
}

TEST_F(AboutTest, BothHelpMenusShareOneBoxLoadedOnce) {
    chooseMenu(&plat::Show<frmLevers>(), "Help", "&About PelmUtil");
    frmAbout* first = plat::Windows::Find<frmAbout>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->lblVersion->text(), "Version 1.3.1");
    // Plants a text that Form_Load would overwrite with "Version 1.3.1", which makes a second load
    // visible below.
    first->lblVersion->setText("changed");
    chooseMenu(&plat::Show<frmPelm>(), "Help", "About");
    EXPECT_EQ(plat::Windows::Find<frmAbout>(), first);
    EXPECT_EQ(first->lblVersion->text(), "changed") << "the load ran again";
    // The lever window, the Classic window and one shared box; a second box would make it 4.
    EXPECT_EQ(plat::Windows::Count(), 3);
}

// One way the registry and the folders may be set up, and whether the tool then starts.
struct Setup {
    // Also becomes the test's name, so it must be unique and made of letters, digits and
    // underscores, as GoogleTest requires.
    const char* name;
    // A plain function pointer, so the lambdas capture nothing and receive the folders as
    // arguments. They run inside the test, once SetUp has made the folders.
    void (*fill)(const fs::path& tools, const fs::path& empty);
    // True when the tool must run, false when the message must appear instead.
    bool starts;
};

// Writes the path the way Windows does: "/tmp/Tools" becomes "\tmp\Tools". The tool must still be
// found on a system whose separator is "/".
std::string Backslashed(const fs::path& path) {
    std::string text = path.string();
    std::ranges::replace(text, '/', '\\');
    return text;
}

// Most cases that must fail also store a usable folder under the second key. If the code fell
// through to it by mistake, the tool would start and the case would fail.
const Setup Setups[] = {
    {"PathNamesTheTool",
     [](const fs::path& tools, const fs::path&) {
         Set(SysInfoKey, "PATH", plat::RegText, Text((tools / "MSINFO32.EXE").string()));
     },
     true},
    {"PathWithBackslashes",
     [](const fs::path& tools, const fs::path&) {
         Set(SysInfoKey, "PATH", plat::RegText, Text(Backslashed(tools / "MSINFO32.EXE")));
     },
     true},
    {"PathWithoutItsNul",
     [](const fs::path& tools, const fs::path&) {
         Set(SysInfoKey, "PATH", plat::RegText, Text((tools / "MSINFO32.EXE").string(), false));
     },
     true},
    {"PathNamesAMissingProgramAndTheSecondLookupIsNotTried",
     [](const fs::path& tools, const fs::path&) {
         // PATH is found although its program does not exist. That settles the search, and the
         // valid folder below must stay unused.
         Set(SysInfoKey, "PATH", plat::RegText, Text((tools / "NOTHERE.EXE").string()));
         Set(LocationKey, "MSINFO", plat::RegText, Text(tools.string()));
     },
     false},
    {"PathOfAnotherTypeIsFoundEmpty",
     [](const fs::path& tools, const fs::path&) {
         // GetKeyValue reports such a type as found but leaves the text alone, as
         // ExpandableTextKeepsKeyVal shows. The search therefore stops with no path to run.
         Set(SysInfoKey, "PATH", plat::RegExpandText, Text((tools / "MSINFO32.EXE").string()));
         Set(LocationKey, "MSINFO", plat::RegText, Text(tools.string()));
     },
     false},
    {"PathOfZeroBytesIsAnError",
     [](const fs::path& tools, const fs::path&) {
         // GetKeyValue throws for zero bytes, see ZeroByteValueIsAnErrorAfterClosingTheKey. The
         // error ends the search instead of leading to the folder.
         Set(SysInfoKey, "PATH", plat::RegText, {});
         Set(LocationKey, "MSINFO", plat::RegText, Text(tools.string()));
     },
     false},
    {"PathLongerThanTheBufferIsNotFound",
     [](const fs::path& tools, const fs::path&) {
         // 1025 bytes is one more than the 1024 that TextFillingTheBuffer shows to fit. Unlike the
         // zero-byte case this counts as not found, so the folder is tried and the tool starts.
         Set(SysInfoKey, "PATH", plat::RegText, Text(std::string(1025, 'x'), false));
         Set(LocationKey, "MSINFO", plat::RegText, Text(tools.string()));
     },
     true},
    {"KeyWithoutPathValueFallsBackToTheFolder",
     [](const fs::path& tools, const fs::path&) {
         // The key opens but has no PATH, which must count the same as a missing key.
         Set(SysInfoKey, "Other", plat::RegText, Text("x"));
         Set(LocationKey, "MSINFO", plat::RegText, Text(tools.string()));
     },
     true},
    {"FolderHoldingTheTool",
     [](const fs::path& tools, const fs::path&) {
         Set(LocationKey, "MSINFO", plat::RegText, Text(tools.string()));
     },
     true},
    {"FolderNamedInAnotherCase",
     [](const fs::path& tools, const fs::path&) {
         // Key and value names differ in case from the constants above, and must match all the
         // same.
         Set("software\\MICROSOFT\\shared tools location", "msInfo", plat::RegText,
             Text(Backslashed(tools)));
     },
     true},
    {"FolderWithoutTheTool",
     [](const fs::path&, const fs::path& empty) {
         Set(LocationKey, "MSINFO", plat::RegText, Text(empty.string()));
     },
     false},
    {"FolderWithTheToolOnlyAsAHiddenFile",
     [](const fs::path&, const fs::path& empty) {
         // The leading dot makes this a hidden file with another name, which must not pass for the
         // tool.
         WriteTool(empty / ".MSINFO32.EXE");
         Set(LocationKey, "MSINFO", plat::RegText, Text(empty.string()));
     },
     false},
    {"FolderKeyWithoutItsValue",
     [](const fs::path& tools, const fs::path&) {
         Set(LocationKey, "Other", plat::RegText, Text(tools.string()));
     },
     false},
    {"FolderThatCannotBeTested",
     [](const fs::path& tools, const fs::path&) {
         // A name of 300 characters exceeds the usual limit of 255 for one file name. The file
         // test then fails with an error rather than a plain "not there", and the user must still
         // get the message.
         Set(LocationKey, "MSINFO", plat::RegText, Text((tools / std::string(300, 'n')).string()));
     },
     false},
    {"NoKeys", [](const fs::path&, const fs::path&) {}, false},
};

// GoogleTest finds this by the argument's type, so it has to stay in Setup's namespace. It shows
// the case name where the raw bytes would otherwise be printed.
void PrintTo(const Setup& setup, std::ostream* out) {
    *out << setup.name;
}

class SysInfoTest : public AboutTest, public testing::WithParamInterface<Setup> {};

TEST_P(SysInfoTest, StartsTheToolOrSaysItIsUnavailable) {
    // Has to come before the click, which is when the lookups happen.
    GetParam().fill(tools, empty);
    frmAbout& about = plat::Show<frmAbout>();
    click(about.cmdSysInfo);
    if (GetParam().starts) {
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        // A missing message alone would not show that anything started; the mark left by the
        // script does.
        EXPECT_TRUE(toolRan());
    } else {
        EXPECT_EQ(messages.join('|'), Unavailable);
        EXPECT_EQ(titles.join('|'), "PelmUtil");
    }
    EXPECT_EQ(plat::Windows::Find<frmAbout>(), &about) << "the box stays open";
    EXPECT_TRUE(about.isVisible());
    // -1 means the program was not told to end: a missing tool is no reason to quit.
    EXPECT_EQ(endedWith, -1);
    // Holds for every setup in the table, which includes the lookup that ends in an error.
    EXPECT_EQ(plat::registry::OpenKeys(), 0);
}

// Each case becomes a test of its own, named after its entry.
INSTANTIATE_TEST_SUITE_P(Registry, SysInfoTest, testing::ValuesIn(Setups),
                         [](const auto& info) { return std::string(info.param.name); });

// One value under a test key, and what GetKeyValue makes of it.
struct Lookup {
    const char* name;
    std::uint32_t type;
    Bytes bytes;
    // What GetKeyValue returns. It can be true although the text was left unchanged.
    bool found;
    QString value; // KeyVal enters as "before"
};

// The number's bytes are little-endian: 05 01 00 00 is 0x0105, or 261, and four ff bytes read
// unsigned give 4294967295, not -1. For text the limit is 1024 bytes with the NUL: 1023 letters
// and a NUL fit, 1024 and a NUL do not.
const Lookup Lookups[] = {
    {"TextWithNul", plat::RegText, Text("C:\\Tools"), true, "C:\\Tools"},
    {"TextWithoutNul", plat::RegText, Text("C:\\Tools", false), true, "C:\\Tools"},
    {"TextWithTwoNulsLosesOne", plat::RegText, {'a', 0, 0}, true, QString("a") + QChar(u'\0')},
    {"TextFillingTheBuffer", plat::RegText, Text(std::string(1023, 'a')), true, QString(1023, 'a')},
    {"TextLongerThanTheBuffer", plat::RegText, Text(std::string(1024, 'a')), false, ""},
    {"Number261", plat::RegNumber32, {0x05, 0x01, 0x00, 0x00}, true, "261"},
    {"NumberZero", plat::RegNumber32, {0, 0, 0, 0}, true, "0"},
    {"NumberLargest", plat::RegNumber32, {0xff, 0xff, 0xff, 0xff}, true, "4294967295"},
    {"ExpandableTextKeepsKeyVal", plat::RegExpandText, Text("%X%"), true, "before"},
    {"BinaryKeepsKeyVal", plat::RegBinary, {1, 2, 3}, true, "before"},
};

void PrintTo(const Lookup& lookup, std::ostream* out) {
    *out << lookup.name;
}

class GetKeyValueTest : public AboutTest, public testing::WithParamInterface<Lookup> {};

TEST_P(GetKeyValueTest, ReadsTheValue) {
    const Lookup& l = GetParam();
    Set("SOFTWARE\\Test", "Value", l.type, l.bytes);
    frmAbout& about = plat::Show<frmAbout>();
    // A recognisable start value tells "left alone" apart from "emptied".
    QString value = "before";
    // The key and value names are in another case than those stored, so each entry also tests that
    // case is ignored.
    EXPECT_EQ(about.GetKeyValue(HKEY_LOCAL_MACHINE, "Software\\TEST", "VALUE", value), l.found);
    EXPECT_EQ(value, l.value);
    EXPECT_EQ(plat::registry::OpenKeys(), 0) << "the key is closed";
}

INSTANTIATE_TEST_SUITE_P(Values, GetKeyValueTest, testing::ValuesIn(Lookups),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AboutTest, MissingKeyOrValueIsNotFoundAndEmptiesKeyVal) {
    Set("SOFTWARE\\Test", "Value", plat::RegText, Text("x"));
    frmAbout& about = plat::Show<frmAbout>();
    QString value = "before";
    EXPECT_FALSE(about.GetKeyValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Nothing", "Value", value));
    EXPECT_EQ(value, "");
    // Set again, since the first call emptied it and the second must be seen to do so too.
    value = "before";
    EXPECT_FALSE(about.GetKeyValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Test", "Other", value));
    EXPECT_EQ(value, "");
    EXPECT_EQ(plat::registry::OpenKeys(), 0);
}

TEST_F(AboutTest, ZeroByteValueIsAnErrorAfterClosingTheKey) {
    Set("SOFTWARE\\Test", "Value", plat::RegText, {});
    frmAbout& about = plat::Show<frmAbout>();
    QString value;
    EXPECT_THROW(about.GetKeyValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Test", "Value", value),
                 std::runtime_error);
    // Checked after the exception has been caught, which shows that the error path closes the key
    // as well.
    EXPECT_EQ(plat::registry::OpenKeys(), 0);
}

} // namespace
