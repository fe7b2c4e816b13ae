// Saving the lever file pelmutil.dat: the file is replaced whole, a failure leaves the old one,
// the user's protection, owner and links are kept, and interrupted saves leave little behind.
#include "lever_folder.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// 27 bytes, against the 29 of PowersText, so a mixture of old and new content matches neither
// text.
const std::string OldText = "5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n";
// The dot sorts before "p", so this name comes first wherever a sorted listing holds both files.
const std::string TempName = ".pelmutil.dat.tmp";

// Uses lstat, so a link is described itself and not what it points to. A missing path records a
// failure and gives back a zeroed struct.
struct ::stat StatOf(const fs::path& path) {
    struct ::stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        ADD_FAILURE() << "no " << path;
    return st;
}

// Builds the complete message, since the tests compare whole strings: path, colon, reason, full
// stop, hint. The reason is therefore passed without a full stop and the hint with its own.
std::string SaveFailure(const fs::path& file, const std::string& reason, const std::string& hint) {
    return "Could not save the lever definitions to " + file.string() + ": " + reason + ". " + hint;
}

bool IsRoot() {
    return ::geteuid() == 0;
}

TEST_F(LeverFileTest, SaveWritesTheFileInTheCurrentDirectory) {
    pelm::SaveLevers(Powers);
    EXPECT_EQ(Read(), PowersText);
    pelm::SaveLevers({});
    // Eight zero masks make eight lines of "0\r\n", 3 bytes each: 24 bytes.
    EXPECT_EQ(Read().size(), 24u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"pelmutil.dat"});
}

TEST_F(LeverFileTest, SaveThenLoadGivesBackTheMasks) {
    // Values outside 0 to 255 must come back exactly as given. PullLever treats 300 like 255, but
    // the file has to keep 300.
    for (const Masks& masks : {Powers, Masks{}, Masks{-32768, 32767, -1, 300, -4, 255, 15, 0},
                               Masks{255, 17, 240, 3, 15, 9, 6, 1}}) {
        pelm::SaveLevers(masks);
        pelm::LoadLevers();
        EXPECT_EQ(pelm::Levers.masks(), masks);
    }
}

TEST_F(LeverFileTest, SaveLeavesTheTableInMemoryAlone) {
    pelm::Levers = pelm::LeverTable(Powers);
    // The masks saved differ from those in memory, so the checks show that saving writes its
    // argument and that the table changes only with the load that follows.
    pelm::SaveLevers({9, 9, 9, 9, 9, 9, 9, 9});
    EXPECT_EQ(pelm::Levers.masks(), Powers);
    pelm::LoadLevers();
    EXPECT_EQ(pelm::Levers.masks(), (Masks{9, 9, 9, 9, 9, 9, 9, 9}));
}

TEST_F(LeverFileTest, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    // Fail the first write, one in the middle and the last one ("128\r\n" starts at byte 24).
    for (std::size_t failAt : {std::size_t{0}, std::size_t{9}, std::size_t{24}}) {
        Write(OldText);
        std::vector<std::size_t> calls;
        // The hook receives the count of bytes written so far and refuses by returning false. With
        // failAt 0 the very first call is refused, as 0 < 0 is false; with 9 the calls below 9
        // pass.
        pelm::SetWriteHook([&](std::size_t written) {
            calls.push_back(written);
            return written < failAt;
        });
        EXPECT_EQ(SaveError(Powers),
                  SaveFailure(DataFile(), "Input/output error",
                              "The old file is unchanged. Check the disk, then save again."));
        EXPECT_EQ(Read(), OldText) << "failing at " << failAt;
        EXPECT_EQ(Entries(), std::vector<std::string>{"pelmutil.dat"}) << "failing at " << failAt;
        ASSERT_FALSE(calls.empty());
        // The last call seen must be a refused one, which shows that the save stopped there and
        // did not fail earlier for some other reason.
        EXPECT_GE(calls.back(), failAt);
    }
    // The hook refers to variables of the loop that are gone by now, so it has to be cleared
    // before the next save.
    pelm::SetWriteHook({});
    pelm::SaveLevers(Powers);
    EXPECT_EQ(Read(), PowersText);
}

TEST_F(LeverFileTest, SaveRefusesWhatIsNoFileAndLeavesIt) {
    const fs::path file = DataFile();
    const struct {
        const char* what;
        // Puts the obstacle in place and tells whether that worked. WriteTo returns nothing, so
        // the comma expression in the folder case supplies the true.
        std::function<bool()> make;
        std::string message;
    } cases[] = {
        {"a folder",
         [&] { return fs::create_directory(file) && (WriteTo(file / "inside.txt", "keep"), true); },
         SaveFailure(file, "a folder has that name",
                     "Remove or rename the folder, then save again.")},
        {"a named pipe", [&] { return ::mkfifo(file.c_str(), 0644) == 0; },
         SaveFailure(file, "a named pipe has that name",
                     "Remove or rename the named pipe, then save again.")},
        {"a link to a folder",
         [&] { return fs::create_directory(Dir() / "sub") && ::symlink("sub", file.c_str()) == 0; },
         SaveFailure(file.string() + " (a link to sub)", "a folder has that name",
                     "Remove or rename the folder, then save again.")},
        {"a link that points nowhere", [&] { return ::symlink("gone.dat", file.c_str()) == 0; },
         SaveFailure(file, "it is a link to \"gone.dat\", which does not exist",
                     "Point the link at a lever file or remove it, then save again.")},
        {"links in a loop",
         [&] {
             // pelmutil.dat points to loop and loop points back to pelmutil.dat, so resolving
             // either name never reaches a file.
             return ::symlink("loop", file.c_str()) == 0 &&
                    ::symlink("pelmutil.dat", (Dir() / "loop").c_str()) == 0;
         },
         SaveFailure(file, "Too many levels of symbolic links",
                     "Check the folders and links on the way to it, then save again.")},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.make()) << c.what;
        const std::vector<std::string> before = Entries();
        const auto type = fs::symlink_status(file).type();
        // Opening a named pipe can block until another process opens its other end; in the child
        // the alarm turns that into a failed test.
        EXPECT_TRUE(InChild([&] { return SaveError(Powers) == c.message; })) << c.message;
        EXPECT_EQ(Entries(), before) << c.what << ": nothing made or removed";
        EXPECT_EQ(fs::symlink_status(file).type(), type) << c.what;
        // For a link, remove_all deletes the link and not its target, so sub and loop are removed
        // separately. Removing a name that does not exist is no error, so this clean-up fits all
        // the cases.
        fs::remove_all(file);
        fs::remove_all(Dir() / "sub");
        fs::remove(Dir() / "loop");
    }
    // A save that opened the dangling link for creation would have made its target.
    EXPECT_FALSE(fs::exists(Dir() / "gone.dat"));
}

TEST_F(LeverFileTest, SaveFailsWhereNoFileCanBeMade) {
    // mkdtemp makes a folder that only its owner may enter. Mode 0555 lets the ordinary user in as
    // well, but lets no one except root add a file.
    fs::permissions(Dir(), ReadAndEnter);
    const std::string expected = SaveFailure(DataFile(), "Permission denied",
                                             "Check that the folder is writable, then save again.");
    EXPECT_TRUE(AsOrdinaryUser([&] { return SaveError({}) == expected; })) << expected;
    EXPECT_EQ(Entries(), std::vector<std::string>{});

    // WriteLeverFile takes the path directly, which allows a folder that does not exist; SaveError
    // goes through SaveLevers and so uses the current directory.
    const fs::path file = Dir() / "gone" / "pelmutil.dat";
    try {
        pelm::WriteLeverFile(file, Powers);
        FAIL() << "no error";
    } catch (const pelm::LeverFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  SaveFailure(file, "No such file or directory",
                              "Check that its folder exists, then save again."));
    }
}

// How a test arranges the folder and the file before the ordinary user saves.
struct Protection {
    const char* what;
    fs::perms folder;
    fs::perms file;
    bool usersFile; // the file belongs to the ordinary user, else to root
    // What SaveError must return; left empty where a test does not read it.
    std::string message;
};

// In a sticky folder anyone may add a file, but only the owner of a file, the owner of the folder
// or root may rename or delete it. Another user's file can thus not be replaced by renaming a new
// one over it.
constexpr fs::perms Sticky = fs::perms::all | fs::perms::sticky_bit;
// This is mode 0444; OwnerWrites adds the owner's write bit and is 0644.
constexpr fs::perms ReadOnly =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms OwnerWrites = fs::perms::owner_write | ReadOnly;

// Sets up one case; false where it cannot be arranged (another user's file needs root).
bool Arrange(const fs::path& dir, const fs::path& file, const Protection& p) {
    // Without root the test's own user plays the ordinary user and already owns the file, so only
    // the cases with another owner have to be left out.
    if (!p.usersFile && !IsRoot())
        return false;
    fs::permissions(file, p.file);
    if (p.usersFile)
        GiveToOrdinaryUser(file);
    fs::permissions(dir, p.folder);
    return true;
}

TEST_F(LeverFileTest, SaveRefusesAFileTheUserMayNotWriteAndKeepsItByteForByte) {
    const std::string readOnly = "the file is read-only";
    const std::string makeWritable = "Make it writable, then save again.";
    const std::string others = "the file belongs to another user and you may not write to it";
    const std::string askOwner = "Ask its owner to let you write it, or start the program in a "
                                 "folder of your own with a copy of it.";
    // In the last case the file has mode 0200: its owner may write but not read it. The folder
    // takes no new file either, so both ways of saving are closed and the message has to name both
    // reasons.
    const Protection cases[] = {
        {"a read-only file in a writable folder", fs::perms::all, ReadOnly, true,
         SaveFailure(DataFile(), readOnly, makeWritable)},
        {"a read-only file in a read-only folder", ReadAndEnter, ReadOnly, true,
         SaveFailure(DataFile(), readOnly, makeWritable)},
        {"another user's file in a folder the user may write", fs::perms::all, OwnerWrites, false,
         SaveFailure(DataFile(), others, askOwner)},
        {"another user's file in a sticky folder", Sticky, OwnerWrites, false,
         SaveFailure(DataFile(), others, askOwner)},
        {"a file that cannot be read back, in a read-only folder", ReadAndEnter,
         fs::perms::owner_write, true,
         SaveFailure(DataFile(),
                     "no new file can be made in its folder (Permission denied) and the file "
                     "cannot be opened to rewrite it (Permission denied)",
                     "Check that you may read and write the file, then save again.")},
    };
    for (const Protection& c : cases) {
        Write(OldText);
        if (!Arrange(Dir(), DataFile(), c))
            continue;
        // Taken after Arrange, which changes the owner and mode that are compared below.
        const struct ::stat before = StatOf(DataFile());
        EXPECT_TRUE(AsOrdinaryUser([&] { return SaveError(Powers) == c.message; }))
            << c.what << ", expected:\n"
            << c.message;
        // The test's own user needs these rights back, without root, to read a file of mode 0200
        // and to delete it from a read-only folder.
        fs::permissions(Dir(), fs::perms::owner_all, fs::perm_options::add);
        fs::permissions(DataFile(), fs::perms::owner_read, fs::perm_options::add);
        EXPECT_EQ(Read(), OldText) << c.what;
        const struct ::stat after = StatOf(DataFile());
        // A file renamed into place would bring its own inode number, so an equal number shows
        // that this is still the same file.
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what << ": the file was replaced";
        EXPECT_EQ(after.st_uid, before.st_uid) << c.what;
        // The owner's read bit was added above, so it is set on both sides: 0200 counts as 0600
        // before and after.
        EXPECT_EQ(after.st_mode | S_IRUSR, before.st_mode | S_IRUSR) << c.what;
        EXPECT_EQ(Entries(), std::vector<std::string>{"pelmutil.dat"}) << c.what;
        fs::remove(DataFile());
    }
}

TEST_F(LeverFileTest, SaveRewritesInPlaceWhereNoFileCanBeMadeBesideIt) {
    constexpr fs::perms AllWrite =
        ReadOnly | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const Protection cases[] = {
        {"the user's file in a read-only folder", ReadAndEnter, OwnerWrites, true},
        {"another user's writable file in a sticky folder", Sticky, AllWrite, false},
        {"another user's writable file: a new file would change its owner", fs::perms::all,
         AllWrite, false},
    };
    // Old contents of 27, 3 and 34 bytes give way to 29 new ones. The longest must also be cut, or
    // its last 5 bytes would trail behind the new text.
    for (const std::string& old : {OldText, std::string("0\r\n"), OldText + "notes\r\n"}) {
        for (const Protection& c : cases) {
            Write(old);
            if (!Arrange(Dir(), DataFile(), c))
                continue;
            const struct ::stat before = StatOf(DataFile());
            EXPECT_TRUE(AsOrdinaryUser([] { return SaveError(Powers).empty(); })) << c.what;
            EXPECT_EQ(Read(), PowersText) << c.what;
            const struct ::stat after = StatOf(DataFile());
            EXPECT_EQ(after.st_ino, before.st_ino) << c.what << ": written in place";
            EXPECT_EQ(after.st_uid, before.st_uid) << c.what;
            EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
            EXPECT_EQ(Entries(), std::vector<std::string>{"pelmutil.dat"}) << c.what;
            // Without root, deleting the file needs write permission on the folder again.
            fs::permissions(Dir(), fs::perms::all);
            fs::remove(DataFile());
        }
    }
}

TEST_F(LeverFileTest, AFailedRewriteInPlacePutsTheOldBytesBack) {
    const Protection readOnlyFolder{"the user's file in a read-only folder", ReadAndEnter,
                                    OwnerWrites, true};
    const std::string expected =
        SaveFailure(DataFile(), "Input/output error",
                    "The old file was put back. Check the disk, then save again.");
    // The old length has to come back as well: if 9 new bytes already stand where "0\r\n" was,
    // writing the 3 old bytes is not enough without cutting the file.
    for (const std::string& old : {OldText, std::string("0\r\n"), OldText + "notes\r\n"}) {
        for (std::size_t failAt : {std::size_t{0}, std::size_t{9}, std::size_t{24}}) {
            Write(old);
            ASSERT_TRUE(Arrange(Dir(), DataFile(), readOnlyFolder));
            // Set before the fork in AsOrdinaryUser, so the child inherits the hook with its copy
            // of the memory.
            pelm::SetWriteHook([failAt](std::size_t written) { return written < failAt; });
            EXPECT_TRUE(AsOrdinaryUser([&] { return SaveError(Powers) == expected; }))
                << "failing at " << failAt;
            EXPECT_EQ(Read(), old) << "failing at " << failAt;
            EXPECT_EQ(Entries(), std::vector<std::string>{"pelmutil.dat"});
            fs::permissions(Dir(), fs::perms::all);
        }
    }
}

TEST_F(LeverFileTest, SaveWritesThroughALinkAndKeepsTheLink) {
    const fs::path kept = Dir() / "kept";
    const fs::path target = kept / "levers.dat";
    const struct {
        const char* what;
        // The first pair must be the link at pelmutil.dat, because the check after the save
        // compares that link with the front entry. In the last case the path runs from
        // pelmutil.dat over hop to kept/levers.dat.
        std::vector<std::pair<fs::path, std::string>> links; // link, what it points to
    } cases[] = {
        {"a relative link", {{DataFile(), "kept/levers.dat"}}},
        {"an absolute link", {{DataFile(), target.string()}}},
        {"a link to a link", {{DataFile(), "hop"}, {Dir() / "hop", "kept/../kept/levers.dat"}}},
    };
    for (const auto& c : cases) {
        fs::create_directory(kept);
        WriteTo(target, OldText);
        // Mode 0640, which the new file has to take over from the one it replaces.
        fs::permissions(target,
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        const auto inode = StatOf(target).st_ino;
        for (const auto& [link, to] : c.links)
            ASSERT_EQ(::symlink(to.c_str(), link.c_str()), 0);

        EXPECT_EQ(SaveError(Powers), "") << c.what;
        EXPECT_TRUE(fs::is_symlink(DataFile())) << c.what;
        EXPECT_EQ(fs::read_symlink(DataFile()).string(), c.links.front().second) << c.what;
        EXPECT_EQ(ReadFrom(target), PowersText) << c.what;
        // The opposite of the tests that write in place: here the target's folder is writable, so
        // a new file with a new inode takes its place.
        EXPECT_NE(StatOf(target).st_ino, inode) << c.what << ": the target is replaced whole";
        EXPECT_EQ(fs::status(target).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        // Lists the target's folder, so a temporary file left beside the target would be noticed.
        EXPECT_EQ(EntriesOf(kept), std::vector<std::string>{"levers.dat"}) << c.what;
        // Emptied first, so that the masks can only come from reading the file through the link.
        pelm::Levers = {};
        EXPECT_EQ(LoadError(), "");
        EXPECT_EQ(pelm::Levers.masks(), Powers);
        for (const auto& [link, to] : c.links)
            fs::remove(link);
        fs::remove_all(kept);
    }
}

TEST_F(LeverFileTest, KilledSavesLeaveAtMostOneFileWhichTheNextSaveRemoves) {
    Write(OldText);
    const auto atMostOneLeftover = [this] {
        const auto names = Entries();
        return names == std::vector<std::string>{"pelmutil.dat"} ||
               names == std::vector<std::string>{TempName, "pelmutil.dat"};
    };
    // Killed before each of its writes, again and again.
    for (std::size_t killAt : {0, 3, 9, 24}) {
        // From the second round on, a save may start with a leftover of the one before, so the
        // repeats show whether leftovers pile up.
        for (int again = 0; again < 3; ++again) {
            pelm::SetWriteHook([killAt](std::size_t written) {
                // SIGKILL cannot be caught, so no destructor or handler of the child gets to tidy
                // up.
                if (written >= killAt)
                    ::raise(SIGKILL);
                return true;
            });
            // Forked by hand, because InChild would record the death by signal as a failure, and
            // here it is the expected end. If the hook never fired, the child would exit normally
            // and the WIFSIGNALED check would fail.
            const ::pid_t child = ::fork();
            if (child == 0)
                ::_exit(SaveError(Powers).empty() ? 0 : 1);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFSIGNALED(status)) << "killed at " << killAt;
            EXPECT_EQ(Read(), OldText) << "killed at " << killAt;
            EXPECT_TRUE(atMostOneLeftover()) << "killed at " << killAt;
        }
    }
    pelm::SetWriteHook({});

    // Killed at any moment of a run of saves.
    std::mt19937 random(7);
    // The seed fixes the sequence of delays, 0 to 2999 microseconds, but the point a save has
    // reached when the signal arrives still varies with scheduling.
    for (int kill = 0; kill < 100; ++kill) {
        const ::pid_t child = ::fork();
        if (child == 0) {
            // Saves Powers and zeros in turn until the kill; the loop ends by itself only when a
            // save fails.
            for (Masks masks = Powers; SaveError(masks).empty();)
                masks = masks == Powers ? Masks{} : Powers;
            ::_exit(1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string text = Read();
        // The old text is allowed too, since a short delay can kill the child before its first
        // save is finished.
        ASSERT_TRUE(text == OldText || text == PowersText || text == pelm::FormatLevers({}))
            << "the file is not whole: " << text;
        ASSERT_TRUE(atMostOneLeftover());
    }

    EXPECT_EQ(SaveError(Powers), "");
    EXPECT_EQ(Read(), PowersText);
    EXPECT_EQ(Entries(), std::vector<std::string>{"pelmutil.dat"});
}

TEST_F(LeverFileTest, ALeftoverThatAnotherSaveHoldsIsLeftAlone) {
    Write(OldText);
    // Stands in for a second save by creating its temporary file and locking it. A flock belongs
    // to the open file and not to the process, so a separate open of the same file in this very
    // process still meets the lock.
    const int other = ::open((Dir() / TempName).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    EXPECT_EQ(SaveError(Powers),
              SaveFailure(DataFile(), "another save into the same folder is under way",
                          "Wait a moment, then save again."));
    EXPECT_EQ(Read(), OldText);
    EXPECT_EQ(Entries(), (std::vector<std::string>{TempName, "pelmutil.dat"}));

    ::close(other); // that save was killed: its file is a leftover now
    // Closing the descriptor released the lock but left the file, so an unlocked file of that name
    // must not stop a save.
    EXPECT_EQ(SaveError(Powers), "");
    EXPECT_EQ(Read(), PowersText);
    EXPECT_EQ(Entries(), std::vector<std::string>{"pelmutil.dat"});
}

TEST_F(LeverFileTest, SaveKeepsTheModeOfTheFileOrFollowsTheUmask) {
    // Without the bits of 027, the usual 0666 for a new file becomes 0640, the mode expected
    // below.
    const ::mode_t oldMask = ::umask(027);
    pelm::SaveLevers(Powers);
    EXPECT_EQ(fs::status(DataFile()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ::umask(oldMask);

    // Mode 0604 gives others a right that the group lacks. A common umask such as 022 would
    // produce 0644, so finding 0604 after the save shows that the mode came from the old file.
    fs::permissions(DataFile(),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    pelm::SaveLevers({});
    EXPECT_EQ(fs::status(DataFile()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
}

} // namespace
