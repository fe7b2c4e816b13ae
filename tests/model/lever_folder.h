// A fresh folder that is the current directory for a test of the lever file, and ways to run a
// step as an ordinary user or fenced in a child process.
#pragma once

#include "pelm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Masks = std::array<std::int16_t, 8>;

inline const Masks Powers{1, 2, 4, 8, 16, 32, 64, 128};
inline const std::string PowersText = "1\r\n2\r\n4\r\n8\r\n16\r\n32\r\n64\r\n128\r\n";

constexpr fs::perms ReadAndEnter = fs::perms::owner_read | fs::perms::owner_exec |
                                   fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec;

// The user "nobody", whom a test run as root becomes where a permission must bite.
constexpr unsigned OrdinaryUser = 65534;

// Runs `body` in a child process and tells whether it returned true. The child has a time limit
// and may grow its address space by 256 MB at most, so a read that blocks or balloons fails
// the test instead of hanging it or the machine. With `ordinary`, a child of root first gives
// up root for the user nobody, since permissions do not stop root. `peakGrowthKb`, when given,
// receives how far the child's peak memory grew while `body` ran.
bool InChild(const std::function<bool()>& body, bool ordinary = false,
             long* peakGrowthKb = nullptr);

inline bool AsOrdinaryUser(const std::function<bool()>& body) {
    return InChild(body, true);
}

// Hands a file or folder to the ordinary user when the test runs as root.
void GiveToOrdinaryUser(const fs::path& path);

class LeverFileTest : public ::testing::Test {
protected:
    LeverFileTest();
    ~LeverFileTest() override;

    const fs::path& Dir() const { return dir_; }
    fs::path DataFile() const { return dir_ / "pelmutil.dat"; }

    void Write(const std::string& bytes) const { WriteTo(DataFile(), bytes); }
    std::string Read() const { return ReadFrom(DataFile()); }
    static void WriteTo(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string ReadFrom(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The names in the test's folder, or in `folder`, sorted.
    std::vector<std::string> Entries() const { return EntriesOf(dir_); }
    static std::vector<std::string> EntriesOf(const fs::path& folder);

    // The message LoadLevers or SaveLevers throws, or "" when it succeeds.
    static std::string LoadError();
    static std::string SaveError(const Masks& masks);

private:
    fs::path dir_;
    fs::path oldDir_;
};
