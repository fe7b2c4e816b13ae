// The file test and the program start.
#include "platform/system.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

QString Q(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// Writes a script that leaves the file "ran" beside itself when it runs.
void WriteMarker(const fs::path& file) {
    // The mark goes to the script's own folder, taken from $0, so it does not depend on the folder
    // the program is started in.
    std::ofstream(file) << "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\n";
    fs::permissions(file, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
}

// Waits, within a bound, for a detached program to leave its mark.
bool MarkAppears(const fs::path& folder) {
    for (int i = 0; i < 1000 && !fs::exists(folder / "ran"); ++i) {
        QTest::qWait(10);
    }
    return fs::exists(folder / "ran");
}

// Each test gets a folder of its own under the temporary one; the random number keeps runs at the
// same time apart.
class SystemTest : public testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        dir = fs::temp_directory_path() / ("pelm-system-" + std::to_string(random()));
        fs::create_directories(dir / "sub");
        std::ofstream(dir / "plain.txt") << "text";
    }
    void TearDown() override {
        std::error_code ignored;
        // With an error_code argument remove_all reports a failure there instead of throwing, so
        // leftover files do not fail a test.
        fs::remove_all(dir, ignored);
    }
    fs::path dir;
};

TEST_F(SystemTest, FileTestAnswersOrdinaryFilesOnly) {
    EXPECT_TRUE(plat::FileExists(Q(dir / "plain.txt")));
    EXPECT_FALSE(plat::FileExists(Q(dir / "sub"))) << "a directory is not a file";
    EXPECT_FALSE(plat::FileExists(Q(dir / "missing.txt")));
    // plain.txt is no folder, so nothing can lie below it; the answer is a plain no and not an
    // error.
    EXPECT_FALSE(plat::FileExists(Q(dir / "plain.txt" / "below"))) << "below a file";
    EXPECT_FALSE(plat::FileExists(Q(dir / ".plain.txt")));
}

TEST_F(SystemTest, BackslashStandsForSlash) {
    const QString path = Q(dir / "plain.txt").replace('/', '\\');
    EXPECT_TRUE(plat::FileExists(path));
}

TEST_F(SystemTest, PathThatCannotBeTestedIsAnError) {
    EXPECT_THROW(plat::FileExists(""), std::runtime_error);
    // The nul is added as a QChar because inside a C string literal it would end the text.
    EXPECT_THROW(plat::FileExists(Q(dir / "plain.txt") + QChar(u'\0') + "x"), std::runtime_error);
    EXPECT_THROW(plat::FileExists(Q(dir / std::string(300, 'n'))), std::runtime_error)
        << "a name too long for the file system";
}

TEST_F(SystemTest, StartRunsTheProgramDetached) {
    WriteMarker(dir / "sub" / "TOOL.EXE");
    plat::StartProgram(Q(dir / "sub" / "TOOL.EXE").replace('/', '\\'));
    EXPECT_TRUE(MarkAppears(dir / "sub"));
}

TEST_F(SystemTest, RelativePathIsTakenFromTheCurrentFolder) {
    WriteMarker(dir / "sub" / "TOOL.EXE");
    const QString old = QDir::currentPath();
    QDir::setCurrent(Q(dir));
    // The folder is put back straight after the start and before the mark is awaited, so the
    // relative path must be resolved by the time StartProgram returns.
    plat::StartProgram("sub\\TOOL.EXE");
    QDir::setCurrent(old);
    EXPECT_TRUE(MarkAppears(dir / "sub"));
}

TEST_F(SystemTest, ProgramThatCannotBeStartedIsAnError) {
    WriteMarker(dir / "sub" / "TOOL.EXE");
    const QString tool = Q(dir / "sub" / "TOOL.EXE");
    const QString old = QDir::currentPath();
    QDir::setCurrent(Q(dir));
    // With dir as the current folder, the bare name sh names no file there. The texts with --help
    // and touch x name files that do not exist, since nothing is split off at the space or
    // semicolon.
    const QString cases[] = {
        "",
        Q(dir / "missing.exe"),
        Q(dir / "sub"),
        Q(dir / "plain.txt"), // not executable
        tool + " --help",     // the whole text is the program's path: no arguments
        tool + "; touch x",   // and no shell
        "sh",                 // not looked up on the search path
    };
    for (const QString& path : cases) {
        EXPECT_THROW(plat::StartProgram(path), std::runtime_error) << path.toStdString();
    }
    QDir::setCurrent(old);
}

} // namespace
