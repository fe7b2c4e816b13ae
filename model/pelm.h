// The puzzle room: pillar flags, state index, lever table and its file, the lever search.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pelm {

// Colour flags are true for green, position flags true for up.
struct Pillars {
    bool NWC = false;
    bool NWP = false;
    bool NEC = false;
    bool NEP = false;
    bool SWC = false;
    bool SWP = false;
    bool SEC = false;
    bool SEP = false;
    bool CTRC = false;
    bool operator==(const Pillars&) const = default;
};

// Eight lever masks, indexed 1 to 8 by lever number.
class LeverTable {
public:
    LeverTable() = default;
    explicit LeverTable(const std::array<std::int16_t, 8>& masks) : masks_(masks) {}
    std::int16_t& operator[](int lever) { return masks_.at(static_cast<std::size_t>(lever - 1)); }
    std::int16_t operator[](int lever) const {
        return masks_.at(static_cast<std::size_t>(lever - 1));
    }
    const std::array<std::int16_t, 8>& masks() const { return masks_; }
    bool operator==(const LeverTable&) const = default;

private:
    std::array<std::int16_t, 8> masks_{};
};

// Program-wide state: all false / all zero at start.
extern Pillars PillarState;
extern LeverTable Levers;

constexpr int GoalState = 255;

// Arguments in the order NW up, NE up, SW up, SE up, NW green, NE green, SW green, SE green.
int PackState(bool nwUp, bool neUp, bool swUp, bool seUp, bool nwGreen, bool neGreen, bool swGreen,
              bool seGreen);
// Values above 255 set all eight outputs, negative values clear all eight.
void UnpackState(std::int16_t value, bool& nwUp, bool& neUp, bool& swUp, bool& seUp, bool& nwGreen,
                 bool& neGreen, bool& swGreen, bool& seGreen);

int StateIndex(const Pillars& p);       // the eight corner flags packed
void SetCorners(Pillars& p, int state); // the eight corner flags from a state index
void PullLeverC(Pillars& p);            // centre colour and the four positions turn over

// A numbered lever as it acts on a state index: the corners whose position turns over, and those
// whose colour turns over when they are up before the pull. The mask acts as UnpackState splits
// it: above 255 as 255, negative as 0.
struct LeverAction {
    int moves = 0;
    int greens = 0;
    constexpr LeverAction() = default;
    constexpr explicit LeverAction(std::int16_t mask)
        : moves(std::clamp<int>(mask, 0, 255) & 15), greens(std::clamp<int>(mask, 0, 255) >> 4) {}
    constexpr int operator()(int state) const { return state ^ moves ^ ((greens & state) << 4); }
};

// One pull of a numbered lever on a state index.
constexpr int PullLever(int state, std::int16_t mask) {
    return LeverAction(mask)(state);
}

// A failure to read or write the lever file; what() is a message for the user.
class LeverFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* LeverFileName = "pelmutil.dat";

// The reader looks at no more than the first LeverTextLimit bytes of a file: a UTF-8 byte-order
// mark and eight lines of at most MaxLeverLine bytes, each with a CR LF.
inline constexpr std::size_t MaxLeverLine = 100;
inline constexpr std::size_t LeverTextLimit = 3 + 8 * (MaxLeverLine + 2);

// Reads eight lever values from file text; `where` names the file in messages. A line ends at
// CR LF, LF or a lone CR; a leading byte-order mark is skipped.
LeverTable ParseLevers(std::string_view text, const std::string& where);
// The file text SaveLevers writes: eight lines of decimal, each ended by CR LF.
std::string FormatLevers(const std::array<std::int16_t, 8>& masks);

// Fills Levers from pelmutil.dat in the current directory. Only a regular file (or a link to
// one) is read, and never more than LeverTextLimit bytes of it.
void LoadLevers();
// Replaces pelmutil.dat in the current directory whole, or the file it links to, keeping its
// mode and owner; Levers is not changed. Where no file can be made beside it, the file is
// rewritten in place and put back as it was if that fails.
void SaveLevers(const std::array<std::int16_t, 8>& masks);

// The same on an explicit path.
LeverTable ReadLeverFile(const std::filesystem::path& file);
void WriteLeverFile(const std::filesystem::path& file, const std::array<std::int16_t, 8>& masks);

// Test seam: when set, called with the bytes written so far before each write; returning
// false makes that write fail.
using WriteHook = std::function<bool(std::size_t written)>;
void SetWriteHook(WriteHook hook);

// The lever search on given pillars and table; leaves `pillars` as the search left them.
std::string Solve(Pillars& pillars, const LeverTable& levers);
// Solve on PillarState and Levers.
std::string FindCombo();

} // namespace pelm
