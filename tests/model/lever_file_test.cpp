// The lever table and its file pelmutil.dat.
#include "pelm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Masks = std::array<std::int16_t, 8>;

// One different bit for each lever, so a value that lands on the wrong line or is dropped shows
// up.
const Masks Powers{1, 2, 4, 8, 16, 32, 64, 128};

// Runs `body` as an ordinary user: directly when the test is not root, otherwise in a child
// process that has given up root for the user "nobody", since permissions do not stop root.
bool AsOrdinaryUser(const std::function<bool()>& body) {
    if (::geteuid() != 0)
        return body();
    // The body runs in a copy of the process. Only its true or false comes back through the exit
    // status, so variables it changes and test failures it records there do not reach the parent.
    const ::pid_t child = ::fork();
    if (child == 0) {
        constexpr ::uid_t nobody = 65534;
        // The group has to be changed first, because after setuid the process no longer has the
        // right to do so. Exit status 2 reads as false to the parent, just like a body that
        // returned false.
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(2);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    // True only when the fork worked, the child was waited for, ended normally and returned 0. A
    // child killed by a signal counts as false.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// Read and enter for everyone, write for no one. The bits for others are needed because mkdtemp
// makes a folder that only its owner can enter, which would keep "nobody" out altogether.
constexpr fs::perms ReadAndEnter = fs::perms::owner_read | fs::perms::owner_exec |
                                   fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec;
// 13 digits and eight CR LF pairs, 29 bytes in all.
const std::string PowersText = "1\r\n2\r\n4\r\n8\r\n16\r\n32\r\n64\r\n128\r\n";

// A fresh folder that is the current directory for the test's lifetime.
class LeverFileTest : public ::testing::Test {
protected:
    LeverFileTest() {
        // mkdtemp writes the final name over the X characters, so it needs a string of its own
        // that may be changed.
        std::string name = (fs::temp_directory_path() / "pelm-model-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        dir_ = name;
        // LoadLevers and SaveLevers take no path and work in the current directory. It belongs to
        // the whole process, so the old one is kept for the destructor to restore.
        oldDir_ = fs::current_path();
        fs::current_path(dir_);
        pelm::Levers = {};
    }
    ~LeverFileTest() override {
        // The order matters: the process leaves the folder before it is deleted, and the owner's
        // rights come back first because some tests take the write bit away, without which the
        // entries could not be removed.
        pelm::SetWriteHook({});
        fs::current_path(oldDir_);
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }

    const fs::path& Dir() const { return dir_; }
    fs::path DataFile() const { return dir_ / "pelmutil.dat"; }

    // Binary mode keeps CR and LF as given. The temporary stream closes at the end of the
    // statement, so the file is complete when this returns.
    void Write(const std::string& bytes) const {
        std::ofstream(DataFile(), std::ios::binary) << bytes;
    }
    // A missing file reads as "", just like an empty one.
    std::string Read() const {
        std::ifstream in(DataFile(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Sorted, because a directory iterator promises no order. Tests use the list to show that a
    // save leaves no extra file behind.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The message LoadLevers throws, or "" when it succeeds.
    static std::string LoadError() {
        // Only LeverFileError is turned into text. Another exception type passes through and fails
        // the test.
        try {
            pelm::LoadLevers();
        } catch (const pelm::LeverFileError& e) {
            return e.what();
        }
        return "";
    }
    // Does for SaveLevers what LoadError does for LoadLevers: the message of the failure, or ""
    // after a save that worked.
    static std::string SaveError(const Masks& masks) {
        try {
            pelm::SaveLevers(masks);
        } catch (const pelm::LeverFileError& e) {
            return e.what();
        }
        return "";
    }

private:
    fs::path dir_;
    fs::path oldDir_;
};

// Eight zeros take 3 bytes each with CR LF, 24 in all. Values outside 0 to 255 are written as they
// are, since clamping is not done at this level.
TEST(FormatLevers, WritesExactBytes) {
    EXPECT_EQ(pelm::FormatLevers(Powers), PowersText);
    EXPECT_EQ(pelm::FormatLevers(Powers).size(), 29u);
    EXPECT_EQ(pelm::FormatLevers({}), "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    EXPECT_EQ(pelm::FormatLevers({}).size(), 24u);
    EXPECT_EQ(pelm::FormatLevers({-32768, 32767, -1, 0, 300, -4, 10, 255}),
              "-32768\r\n32767\r\n-1\r\n0\r\n300\r\n-4\r\n10\r\n255\r\n");
}

TEST_F(LeverFileTest, SaveWritesTheFileInTheCurrentDirectory) {
    pelm::SaveLevers(Powers);
    EXPECT_EQ(Read(), PowersText);
    // The second text is shorter, 24 bytes after 29, so bytes left over from the first save would
    // show in the size.
    pelm::SaveLevers({});
    EXPECT_EQ(Read().size(), 24u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"pelmutil.dat"});
}

TEST_F(LeverFileTest, SaveThenLoadGivesBackTheMasks) {
    // Includes both ends of the 16-bit range: the file keeps masks as they are, whatever the
    // window would make of them.
    for (const Masks& masks : {Powers, Masks{}, Masks{-32768, 32767, -1, 300, -4, 255, 15, 0},
                               Masks{255, 17, 240, 3, 15, 9, 6, 1}}) {
        pelm::SaveLevers(masks);
        pelm::LoadLevers();
        EXPECT_EQ(pelm::Levers.masks(), masks);
    }
}

// Saving and loading are separate steps: the new masks reach the table only through the LoadLevers
// call.
TEST_F(LeverFileTest, SaveLeavesTheTableInMemoryAlone) {
    pelm::Levers = pelm::LeverTable(Powers);
    pelm::SaveLevers({9, 9, 9, 9, 9, 9, 9, 9});
    EXPECT_EQ(pelm::Levers.masks(), Powers);
    pelm::LoadLevers();
    EXPECT_EQ(pelm::Levers.masks(), (Masks{9, 9, 9, 9, 9, 9, 9, 9}));
}

TEST_F(LeverFileTest, LoadAcceptsWhatASaveWritesAndAFewFriendlyExtras) {
    const struct {
        const char* name;
        std::string text;
        Masks masks;
    } cases[] = {
        {"as saved", PowersText, Powers},
        {"LF line ends", "1\n2\n4\n8\n16\n32\n64\n128\n", Powers},
        {"mixed line ends", "1\r\n2\n4\r\n8\n16\r\n32\n64\r\n128\n", Powers},
        {"no line end after the eighth", "1\r\n2\r\n4\r\n8\r\n16\r\n32\r\n64\r\n128", Powers},
        {"blanks around", " 1\r\n\t2 \r\n  4\t\r\n8  \n \t16\t \r\n32\r\n64\r\n128 ", Powers},
        {"plus signs", "+1\r\n+2\r\n4\r\n+8\r\n16\r\n32\r\n64\r\n+128\r\n", Powers},
        {"more than eight", PowersText + "5\r\n6\r\n", Powers},
        {"long lines over several reads",
         [] {
             std::string text;
             // Each line is 300 blanks and a number, and the tail is 1000 characters with no line
             // end, so neither a long line nor long text after the eighth value may upset the
             // parser.
             for (int mask : Powers)
                 text += std::string(300, ' ') + std::to_string(mask) + "\r\n";
             return text + std::string(1000, 'x');
         }(),
         Powers},
        {"anything after the eighth", PowersText + "\r\nnot a number\r\n1.5\r\n", Powers},
        {"values outside 0 to 255 kept",
         "300\r\n-4\r\n0\r\n32767\r\n-32768\r\n-0\r\n007\r\n255\r\n",
         {300, -4, 0, 32767, -32768, 0, 7, 255}},
    };
    for (const auto& c : cases) {
        Write(c.text);
        // Cleared each time so that a load that does nothing cannot pass on the masks of the case
        // before.
        pelm::Levers = {};
        EXPECT_EQ(LoadError(), "") << c.name;
        EXPECT_EQ(pelm::Levers.masks(), c.masks) << c.name;
    }
}

TEST_F(LeverFileTest, LoadFailuresNameTheFileTheLineAndTheFault) {
    const std::string file = DataFile().string();
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"1\r\n2\r\n4\r\n8\r\n16\r\n32\r\n64\r\n",
         file + ", line 8: the file ends after 7 lever values, 8 are needed."},
        {"1\n2\n4\n8\n16\n32",
         file + ", line 7: the file ends after 6 lever values, 8 are needed."},
        {"1\r\n", file + ", line 2: the file ends after 1 lever value, 8 are needed."},
        {"", file + " is empty: 8 lever values are needed, one per line."},
        {"1\r\n2\r\n40000\r\n8\r\n16\r\n32\r\n64\r\n128\r\n",
         file + ", line 3: 40000 is outside -32768 to 32767."},
        {"1\r\n2\r\n4\r\n8\r\n16\r\n32\r\n64\r\n-32769\r\n",
         file + ", line 8: -32769 is outside -32768 to 32767."},
        {"99999999999999999999\r\n",
         file + ", line 1: 99999999999999999999 is outside -32768 to 32767."},
        {"1\r\nabc\r\n4\r\n8\r\n16\r\n32\r\n64\r\n128\r\n",
         file + ", line 2: \"abc\" is not a whole number."},
        {"1\r\n2\r\n4\r\n8\r\n\r\n32\r\n64\r\n128\r\n",
         file + ", line 5: the line is blank, a lever value is needed there."},
        {"1\r\n2\r\n4\r\n8\r\n \t \r\n32\r\n64\r\n128\r\n",
         file + ", line 5: the line is blank, a lever value is needed there."},
        {"1\r\n2\r\n4\r\n8\r\n16\r\n32\r\n64\r\n\r\n",
         file + ", line 8: the line is blank, a lever value is needed there."},
        {"1\r\n2.5\r\n", file + ", line 2: \"2.5\" is not a whole number."},
        {"1\r\n2\r\n4\r\n8 16\r\n32\r\n", file +
                                              ", line 4: \"8 16\" holds more than one value, one "
                                              "lever value per line is needed."},
        {"1,2,4,8,16,32,64,128\r\n",
         file + ", line 1: \"1,2,4,8,16,32,64,128\" is not a whole number."},
        {"+-3\r\n", file + ", line 1: \"+-3\" is not a whole number."},
        {"- 3\r\n", file + ", line 1: \"- 3\" is not a whole number."},
        {"12abc\r\n", file + ", line 1: \"12abc\" is not a whole number."},
        {"1\r2\r4\r8\r16\r32\r64\r128\r",
         file + ", line 1: \"1?2?4?8?16?32?64?128\" is not a whole number."},
        {std::string(60, 'z'),
         file + ", line 1: \"" + std::string(40, 'z') + "...\" is not a whole number."},
        {std::string(1000, '9'),
         file + ", line 1: " + std::string(40, '9') + "... is outside -32768 to 32767."},
        {std::string(39, 'z') + "\xC3\xA9z",
         file + ", line 1: \"" + std::string(39, 'z') + "...\" is not a whole number."},
    };
    for (const auto& c : cases) {
        Write(c.text);
        // Filled before the load, so a failed load that cleared the table would be noticed.
        pelm::Levers = pelm::LeverTable(Powers);
        EXPECT_EQ(LoadError(), c.message);
        EXPECT_EQ(pelm::Levers.masks(), Powers) << "a failed load changed the table";
    }
}

TEST_F(LeverFileTest, LoadFailsWhenTheFileIsMissingOrAFolder) {
    EXPECT_EQ(LoadError(), "pelmutil.dat was not found in " + Dir().string() +
                               ". Copy a lever file there or start the program in the folder "
                               "that holds it.");
    // The same name now exists as a folder, which has to give its own message and not the one for
    // a missing file.
    fs::create_directory(DataFile());
    EXPECT_EQ(LoadError(),
              DataFile().string() +
                  " is a folder, not a lever file. Remove or rename it and put a lever "
                  "file there.");
}

TEST_F(LeverFileTest, LoadFailsWhenTheFileCannotBeRead) {
    Write(PowersText);
    // The folder must let "nobody" in, or the load would be stopped there and not at the file,
    // whose own rights are all removed next.
    fs::permissions(Dir(), ReadAndEnter);
    fs::permissions(DataFile(), fs::perms::none);
    const std::string expected = "Could not open " + DataFile().string() +
                                 ": Permission denied. Check that the file can be read.";
    EXPECT_TRUE(AsOrdinaryUser([&] { return LoadError() == expected; })) << expected;
}

TEST_F(LeverFileTest, ReadLeverFileNamesAnyFile) {
    // The folder "sub" is never created. The message still splits the path into file name and
    // folder.
    const fs::path other = Dir() / "sub" / "levers.txt";
    try {
        pelm::ReadLeverFile(other);
        FAIL() << "no error";
    } catch (const pelm::LeverFileError& e) {
        EXPECT_EQ(
            std::string(e.what()),
            "levers.txt was not found in " + (Dir() / "sub").string() +
                ". Copy a lever file there or start the program in the folder that holds it.");
    }
    try {
        // ParseLevers works on text alone. The path is used for the message and need not exist.
        pelm::ParseLevers("1\n", "some/where.dat");
        FAIL() << "no error";
    } catch (const pelm::LeverFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "some/where.dat, line 2: the file ends after 1 lever value, 8 are needed.");
    }
}

// Builds the whole message of a failed write around the system's reason. A folder in the file's
// place has a different text and does not go through here.
std::string SaveFailure(const fs::path& file, const std::string& reason) {
    return "Could not save the lever definitions to " + file.string() + ": " + reason +
           ". Check that the folder is writable and the disk is not full, then save again.";
}

TEST_F(LeverFileTest, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    const std::string old = "5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n";
    // Fail the first write, one in the middle and the last one ("128\r\n" starts at byte 24).
    for (std::size_t failAt : {std::size_t{0}, std::size_t{9}, std::size_t{24}}) {
        Write(old);
        std::vector<std::size_t> calls;
        // Records every count it is given and refuses as soon as the count reaches failAt. With
        // failAt 0 the very first write is refused, as 0 < 0 is false.
        pelm::SetWriteHook([&](std::size_t written) {
            calls.push_back(written);
            return written < failAt;
        });
        EXPECT_EQ(SaveError(Powers), SaveFailure(DataFile(), "Input/output error"));
        EXPECT_EQ(Read(), old) << "failing at " << failAt;
        EXPECT_EQ(Entries(), std::vector<std::string>{"pelmutil.dat"}) << "failing at " << failAt;
        ASSERT_FALSE(calls.empty());
        // The last count recorded is one the hook refused, which shows that the save failed at the
        // hook.
        EXPECT_GE(calls.back(), failAt);
    }
    // The hook refers to `calls` and `failAt`, which ended with the loop, so it must be removed
    // before the next save.
    pelm::SetWriteHook({});
    pelm::SaveLevers(Powers);
    EXPECT_EQ(Read(), PowersText);
}

TEST_F(LeverFileTest, SaveOntoAFolderFailsAndLeavesTheFolder) {
    fs::create_directory(DataFile());
    // Something inside the folder lets the test see that the save neither emptied nor replaced it.
    std::ofstream(DataFile() / "inside.txt") << "keep";
    EXPECT_EQ(SaveError(Powers), "Could not save the lever definitions to " + DataFile().string() +
                                     ": a folder has that name. Remove or rename the folder, then "
                                     "save again.");
    EXPECT_TRUE(fs::is_directory(DataFile()));
    EXPECT_EQ(Entries(), std::vector<std::string>{"pelmutil.dat"});
    std::ifstream inside(DataFile() / "inside.txt");
    std::string kept;
    inside >> kept;
    EXPECT_EQ(kept, "keep");
}

TEST_F(LeverFileTest, SaveIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
    Write(PowersText);
    // Without the write bit no file can be created or renamed in the folder, even though the old
    // file itself could still be written by its owner.
    fs::permissions(Dir(), ReadAndEnter);
    const std::string expected = SaveFailure(DataFile(), "Permission denied");
    EXPECT_TRUE(AsOrdinaryUser([&] { return SaveError({}) == expected; })) << expected;
    EXPECT_EQ(Read(), PowersText);
    EXPECT_EQ(Entries(), std::vector<std::string>{"pelmutil.dat"});
}

TEST_F(LeverFileTest, SaveIntoAMissingFolderFails) {
    const fs::path file = Dir() / "gone" / "pelmutil.dat";
    try {
        // The save does not create the missing folder; the system's reason is passed on in the
        // message.
        pelm::WriteLeverFile(file, Powers);
        FAIL() << "no error";
    } catch (const pelm::LeverFileError& e) {
        EXPECT_EQ(std::string(e.what()), SaveFailure(file, "No such file or directory"));
    }
}

TEST_F(LeverFileTest, SaveKeepsTheModeOfTheFileOrFollowsTheUmask) {
    // A new file starts from mode 666, and the mask 027 takes that to 640: read and write for the
    // owner, read for the group. The mask belongs to the whole process and is put back after the
    // check.
    const ::mode_t oldMask = ::umask(027);
    pelm::SaveLevers(Powers);
    EXPECT_EQ(fs::status(DataFile()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ::umask(oldMask);

    // Mode 604 is not what the mask 027 would give a new file, so finding it after the next save
    // shows that the old file's mode was carried over.
    fs::permissions(DataFile(),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    pelm::SaveLevers({});
    EXPECT_EQ(fs::status(DataFile()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
}

} // namespace
