// Reading the lever file pelmutil.dat: what is accepted, the messages of what is not, and files
// that are no lever file at all.
#include "lever_folder.h"

#include <climits>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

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

const std::string Bom = "\xEF\xBB\xBF";

TEST_F(LeverFileTest, LoadAcceptsWhatASaveWritesAndAFewFriendlyExtras) {
    const struct {
        const char* name;
        std::string text;
        Masks masks;
    } cases[] = {
        {"as saved", PowersText, Powers},
        {"LF line ends", "1\n2\n4\n8\n16\n32\n64\n128\n", Powers},
        {"CR line ends", "1\r2\r4\r8\r16\r32\r64\r128\r", Powers},
        {"mixed line ends", "1\r\n2\n4\r8\n16\r\n32\r64\r\n128\n", Powers},
        {"a byte-order mark first", Bom + PowersText, Powers},
        {"a byte-order mark and CR line ends", Bom + "1\r2\r4\r8\r16\r32\r64\r128", Powers},
        {"no line end after the eighth", "1\r\n2\r\n4\r\n8\r\n16\r\n32\r\n64\r\n128", Powers},
        {"blanks around", " 1\r\n\t2 \r\n  4\t\r\n8  \n \t16\t \r\n32\r\n64\r\n128 ", Powers},
        {"plus signs", "+1\r\n+2\r\n4\r\n+8\r\n16\r\n32\r\n64\r\n+128\r\n", Powers},
        {"more than eight", PowersText + "5\r\n6\r\n", Powers},
        {"lines of the longest length",
         [] {
             std::string text;
             for (int mask : Powers) {
                 const std::string digits = std::to_string(mask);
                 text += std::string(100 - digits.size(), ' ') + digits + "\r\n";
             }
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
        pelm::Levers = {};
        EXPECT_EQ(LoadError(), "") << c.name;
        EXPECT_EQ(pelm::Levers.masks(), c.masks) << c.name;
    }
}

TEST_F(LeverFileTest, LoadFailuresNameTheFileTheLineAndTheFaultInFewWords) {
    const std::string file = DataFile().string();
    const std::string tooLong =
        ": the line is longer than 100 characters, one lever value per line is needed.";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"1\r\n2\r\n4\r\n8\r\n16\r\n32\r\n64\r\n",
         file + ", line 8: the file ends after 7 lever values, 8 are needed."},
        {"1\n2\n4\n8\n16\n32",
         file + ", line 7: the file ends after 6 lever values, 8 are needed."},
        {"1\r2\r4\r", file + ", line 4: the file ends after 3 lever values, 8 are needed."},
        {"1\r\n", file + ", line 2: the file ends after 1 lever value, 8 are needed."},
        {"", file + " is empty: 8 lever values are needed, one per line."},
        {Bom, file + " is empty: 8 lever values are needed, one per line."},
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
        {"1\r\r2\r4\r8\r16\r32\r64\r128\r",
         file + ", line 2: the line is blank, a lever value is needed there."},
        {"1\r\n2.5\r\n", file + ", line 2: \"2.5\" is not a whole number."},
        {"1\r\n2\r\n4\r\n8 16\r\n32\r\n", file +
                                              ", line 4: \"8 16\" holds more than one value, one "
                                              "lever value per line is needed."},
        {"1,2,4,8,16,32,64,128\r\n",
         file + ", line 1: \"1,2,4,8,16,32,64,128\" is not a whole number."},
        {"+-3\r\n", file + ", line 1: \"+-3\" is not a whole number."},
        {"- 3\r\n", file + ", line 1: \"- 3\" is not a whole number."},
        {"12abc\r\n", file + ", line 1: \"12abc\" is not a whole number."},
        {"1\r\n" + Bom + "2\r\n", file + ", line 2: \"" + Bom + "2\" is not a whole number."},
        {"1\x01\r\n", file + ", line 1: \"1?\" is not a whole number."},
        // Long values are cut short in the message, never inside a character.
        {std::string(60, 'z'),
         file + ", line 1: \"" + std::string(40, 'z') + "...\" is not a whole number."},
        {std::string(39, 'z') + "\xC3\xA9z",
         file + ", line 1: \"" + std::string(39, 'z') + "...\" is not a whole number."},
        {std::string(38, 'z') + "\xF0\x9F\x94\xA7z",
         file + ", line 1: \"" + std::string(38, 'z') + "...\" is not a whole number."},
        {std::string(100, '9'),
         file + ", line 1: " + std::string(40, '9') + "... is outside -32768 to 32767."},
        // Bytes that are not UTF-8 are cut at the same length.
        {std::string(100, '\x80'),
         file + ", line 1: \"" + std::string(40, '\x80') + "...\" is not a whole number."},
        {std::string(101, '9'), file + ", line 1" + tooLong},
        {std::string(101, ' ') + "1\r\n", file + ", line 1" + tooLong},
        {"1\r\n2\r\n" + std::string(10'000'000, '\x80'), file + ", line 3" + tooLong},
        {"1\r\n2\r\n4\r\n8\r\n16\r\n32\r\n64\r\n" + std::string(5000, '1') + "\r\n",
         file + ", line 8" + tooLong},
    };
    for (const auto& c : cases) {
        Write(c.text);
        pelm::Levers = pelm::LeverTable(Powers);
        const std::string message = LoadError();
        EXPECT_EQ(message, c.message);
        EXPECT_LE(message.size(), file.size() + 120) << "a short message";
        EXPECT_EQ(pelm::Levers.masks(), Powers) << "a failed load changed the table";
    }
}

// Makes a named pipe, a socket or a link at `at`.
bool MakePipe(const fs::path& at) {
    return ::mkfifo(at.c_str(), 0644) == 0;
}
bool MakeSocket(const fs::path& at) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ::sockaddr_un address{};
    address.sun_family = AF_UNIX;
    at.string().copy(address.sun_path, sizeof address.sun_path - 1);
    const bool made =
        fd >= 0 && ::bind(fd, reinterpret_cast<const ::sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return made;
}
bool MakeLink(const fs::path& at, const std::string& to) {
    return ::symlink(to.c_str(), at.c_str()) == 0;
}

TEST_F(LeverFileTest, LoadNeverBlocksOnWhatIsNoLeverFileAndNamesWhatItIs) {
    const std::string file = DataFile().string();
    const std::string hint = ", not a lever file. Remove or rename it and put a lever file there.";
    const fs::path elsewhere = Dir() / "elsewhere";
    const struct {
        const char* what;
        std::function<bool()> make;
        std::string message;
    } cases[] = {
        {"missing", [] { return true; },
         "pelmutil.dat was not found in " + Dir().string() +
             ". Copy a lever file there or start the program in the folder that holds it."},
        {"a folder", [&] { return fs::create_directory(DataFile()); },
         file + " is a folder" + hint},
        {"a named pipe", [&] { return MakePipe(DataFile()); }, file + " is a named pipe" + hint},
        {"a socket", [&] { return MakeSocket(DataFile()); }, file + " is a socket" + hint},
        {"a link to a device", [&] { return MakeLink(DataFile(), "/dev/zero"); },
         file + " is a link to a device" + hint},
        {"a link to a named pipe",
         [&] { return MakePipe(elsewhere) && MakeLink(DataFile(), "elsewhere"); },
         file + " is a link to a named pipe" + hint},
        {"a link to a folder",
         [&] {
             return fs::create_directory(elsewhere) && MakeLink(DataFile(), elsewhere.string());
         },
         file + " is a link to a folder" + hint},
        {"a link that points nowhere", [&] { return MakeLink(DataFile(), "gone.dat"); },
         file + " is a link to \"gone.dat\", which does not exist. Point the link at a lever file "
                "or put a lever file in its place."},
        {"a link to a link that points nowhere",
         [&] {
             return MakeLink(DataFile(), elsewhere.string()) &&
                    MakeLink(elsewhere, "/nowhere/x.dat");
         },
         file + " is a link to \"/nowhere/x.dat\", which does not exist. Point the link at a lever "
                "file or put a lever file in its place."},
        {"links in a loop",
         [&] { return MakeLink(DataFile(), "elsewhere") && MakeLink(elsewhere, "pelmutil.dat"); },
         "Could not open " + file +
             ": Too many levels of symbolic links. Check that the file can be read."},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.make()) << c.what;
        pelm::Levers = pelm::LeverTable(Powers);
        EXPECT_TRUE(InChild([&] { return LoadError() == c.message; }))
            << c.what << ": the read blocked, crashed or said something else than\n"
            << c.message;
        fs::remove(DataFile());
        fs::remove(elsewhere);
    }
}

TEST_F(LeverFileTest, LoadReadsThroughALinkToALeverFile) {
    fs::create_directory(Dir() / "kept");
    WriteTo(Dir() / "kept" / "levers.dat", PowersText);
    for (const std::string& to :
         {std::string("kept/levers.dat"), (Dir() / "kept/levers.dat").string()}) {
        ASSERT_TRUE(MakeLink(DataFile(), to));
        pelm::Levers = {};
        EXPECT_EQ(LoadError(), "") << to;
        EXPECT_EQ(pelm::Levers.masks(), Powers) << to;
        fs::remove(DataFile());
    }
}

TEST_F(LeverFileTest, LoadHoldsLittleOfTheFileWhateverItIs) {
    const std::string file = DataFile().string();
    const auto sparse = [this](const std::string& start, long long size) {
        Write(start);
        return ::truncate(DataFile().c_str(), size) == 0;
    };
    const struct {
        const char* what;
        std::function<bool()> make;
        std::string message;
    } cases[] = {
        {"a link to /dev/zero", [&] { return MakeLink(DataFile(), "/dev/zero"); },
         file + " is a link to a device, not a lever file. Remove or rename it and put a lever "
                "file there."},
        {"1 GB of NUL bytes", [&] { return sparse("", 1ll << 30); },
         file + ", line 1: the line is longer than 100 characters, one lever value per line is "
                "needed."},
        {"eight lines, then 1 GB of NUL bytes", [&] { return sparse(PowersText, 1ll << 30); }, ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.make()) << c.what;
        long growthKb = -1;
        EXPECT_TRUE(InChild([&] { return LoadError() == c.message; }, false, &growthKb)) << c.what;
        EXPECT_GE(growthKb, 0) << c.what;
        EXPECT_LT(growthKb, 100 * 1024) << c.what << ": peak memory grew by " << growthKb << " kB";
        fs::remove(DataFile());
    }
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

// A current folder whose path is longer than the system's limit for one path; it is removed
// step by step, as nothing can name its deepest parts in one path.
class DeepFolder {
public:
    DeepFolder() {
        while (fs::current_path().string().size() <= PATH_MAX) {
            if (::mkdir(Step.c_str(), 0755) != 0 || ::chdir(Step.c_str()) != 0)
                throw std::runtime_error("could not make a deep folder");
            ++depth_;
        }
    }
    ~DeepFolder() {
        for (const auto& entry : fs::directory_iterator("."))
            ::unlink(entry.path().filename().c_str());
        for (; depth_ > 0; --depth_) {
            if (::chdir("..") != 0 || ::rmdir(Step.c_str()) != 0)
                ADD_FAILURE() << "could not remove the deep folder";
        }
    }

private:
    inline static const std::string Step = std::string(200, 'd');
    int depth_ = 0;
};

TEST_F(LeverFileTest, LoadAndSaveWorkInACurrentFolderDeeperThanThePathLimit) {
    const DeepFolder deep;
    const std::string message = LoadError();
    EXPECT_TRUE(message.starts_with("pelmutil.dat was not found in " + Dir().string())) << message;
    EXPECT_TRUE(message.ends_with(
        "dddd. Copy a lever file there or start the program in the folder that holds it."))
        << message;
    EXPECT_LT(message.size(), 300u) << "the path is cut short in the message";

    EXPECT_EQ(SaveError(Powers), "");
    EXPECT_EQ(ReadFrom("pelmutil.dat"), PowersText);
    EXPECT_EQ(LoadError(), "");
    EXPECT_EQ(pelm::Levers.masks(), Powers);
    EXPECT_EQ(EntriesOf("."), std::vector<std::string>{"pelmutil.dat"});

    WriteTo("pelmutil.dat", "1\r\n");
    const std::string shortFile = LoadError();
    EXPECT_TRUE(shortFile.ends_with(
        "dddd/pelmutil.dat, line 2: the file ends after 1 lever value, 8 are needed."))
        << shortFile;
    EXPECT_LT(shortFile.size(), 300u);
}

} // namespace
