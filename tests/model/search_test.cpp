// The lever search, checked against the puzzle's rules.
#include "pelm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

namespace {

using Masks = std::array<std::int16_t, 8>;
using pelm::Pillars;

// Tests the lever search on hand-worked rooms and against a second solution built from the pull
// rule alone. A room is a number from 0 to 255 plus a flag for the centre: the low four bits say
// which corners are up, the high four which are green, and the goal is 255 with a green centre.
// RulePull makes one pull, Oracle turns pulls into shortest distances and the expected text, and
// TakenOrder predicts the state the search stops on. The last test compares both the returned text
// and the Pillars left behind.
Pillars Room(int corners, bool centreGreen) {
    Pillars p;
    pelm::SetCorners(p, corners);
    p.CTRC = centreGreen;
    return p;
}

// pelm::Solve also changes the Pillars it is given; here that change is lost with the local p.
// Tests that check the state left behind call pelm::Solve directly.
std::string Solve(int corners, bool centreGreen, const Masks& masks) {
    Pillars p = Room(corners, centreGreen);
    return pelm::Solve(p, pelm::LeverTable(masks));
}

std::string Show(const Masks& masks) {
    std::ostringstream text;
    for (auto m : masks)
        text << m << ' ';
    return text.str();
}

// The case "111" starts at 238, with NW down and brown, and mask 17 moves and colours NW. The
// first pull raises it (239), the second finds it up, so it turns green and goes down (254), and
// the third raises it again (255).
TEST(Solve, ExamplesOfTheRoom) {
    const struct {
        const char* name;
        Masks masks;
        int corners;
        bool centreGreen;
        std::string result;
    } cases[] = {
        {"goal already", {}, 255, true, ""},
        {"goal after lever C", {}, 240, false, "C"},
        {"goal already, any table", {1, 2, 4, 8, 16, 32, 64, 128}, 255, true, ""},
        {"no lever does anything", {}, 0, true, "X"},
        {"no lever does anything, centre brown", {}, 0, false, "X"},
        {"colour test before the pull", {17, 0, 0, 0, 0, 0, 0, 0}, 238, true, "111"},
        {"tie goes to the smaller lever", {0, 0, 1, 0, 1, 0, 0, 0}, 254, true, "3"},
        {"order of pulls", {1, 2, 0, 0, 0, 0, 0, 0}, 252, true, "12"},
        {"reset room", {240, 0, 0, 0, 0, 0, 0, 0}, 0, false, "C1"},
        {"reset room, colours out of reach", {1, 16, 0, 0, 0, 0, 0, 0}, 0, false, "X"},
        {"reset room, colours one by one", {0, 0, 0, 0, 16 + 1, 32, 64, 128}, 0, false, "C55678"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Solve(c.corners, c.centreGreen, c.masks), c.result) << c.name;
}

// With zero masks a pull changes nothing, so lever C alone can help: it turns the four positions,
// and 240 ^ 15 = 255. Elsewhere the answer is a bare X, without the C.
TEST(Solve, ZeroMasksGiveXWithoutC) {
    for (int corners = 0; corners < 256; ++corners) {
        EXPECT_EQ(Solve(corners, true, {}), corners == 255 ? "" : "X") << corners;
        EXPECT_EQ(Solve(corners, false, {}), corners == 240 ? "C" : "X") << corners;
    }
}

TEST(Solve, MasksAbove255ActAs255AndNegativeAs0) {
    const Masks tables[] = {{255, 0, 17, 0, 15, 255, 0, 3},
                            {0, 255, 0, 240, 0, 1, 255, 0},
                            {255, 255, 0, 0, 8, 4, 2, 1}};
    for (const Masks& table : tables) {
        Masks odd = table;
        for (std::size_t k = 0; k < 8; ++k) {
            // Only 0 and 255 are swapped, because clamping brings an out-of-range value back to
            // one of these two ends. The parity of the index picks a moderate or an extreme value.
            if (odd[k] == 255)
                odd[k] = k % 2 ? 300 : 32767;
            else if (odd[k] == 0)
                odd[k] = k % 2 ? -4 : -32768;
        }
        for (int state = 0; state < 512; ++state)
            EXPECT_EQ(Solve(state % 256, state >= 256, odd),
                      Solve(state % 256, state >= 256, table))
                << Show(odd) << "state " << state;
    }
}

// The corners left are those of the state being expanded when the goal was found, not the goal
// itself. With masks 1 and 2 from 252, lever 1 gives 253 and lever 2 gives 255, so 253 stays.
TEST(Solve, LeavesTheLastStateTakenFromTheQueue) {
    const struct {
        const char* name;
        Masks masks;
        int corners;
        bool centreGreen;
        std::string result;
        int cornersAfter;
    } cases[] = {
        {"reset room, nothing to do", {}, 0, false, "X", 15},
        {"goal after lever C", {}, 240, false, "C", 255},
        {"goal already", {}, 255, true, "", 255},
        {"found from the start", {0, 0, 1, 0, 1, 0, 0, 0}, 254, true, "3", 254},
        {"found from the second state", {1, 2, 0, 0, 0, 0, 0, 0}, 252, true, "12", 253},
        {"found from the third state", {17, 0, 0, 0, 0, 0, 0, 0}, 238, true, "111", 254},
        {"queue runs dry", {1, 0, 0, 0, 0, 0, 0, 0}, 0, true, "X", 1},
        // Start at the goal: the search goes on until a lever 8 pull lands on the goal or
        // nothing is left to expand.
        {"goal, lever 8 lands on it", {1, 2, 0, 0, 0, 0, 0, 0}, 255, true, "", 254},
        {"goal, queue runs dry", {0, 0, 0, 0, 0, 0, 0, 1}, 255, true, "", 254},
        {"goal, lever 8 lands on it later", {1, 0, 0, 0, 0, 0, 0, 2}, 255, true, "", 252},
    };
    for (const auto& c : cases) {
        Pillars p = Room(c.corners, c.centreGreen);
        EXPECT_EQ(pelm::Solve(p, pelm::LeverTable(c.masks)), c.result) << c.name;
        // The centre is expected green even where it began brown and the result is X, because
        // lever C has been applied before the search starts.
        EXPECT_EQ(p, Room(c.cornersAfter, true)) << c.name;
    }
}

TEST(FindCombo, WorksOnTheProgramWideState) {
    const Masks masks{17, 0, 0, 0, 0, 0, 0, 0};
    pelm::Levers = pelm::LeverTable(masks);
    pelm::PillarState = Room(238, true);
    EXPECT_EQ(pelm::FindCombo(), "111");
    EXPECT_EQ(pelm::PillarState, Room(254, true));
    // The search may move the pillars but must leave the lever table as it was.
    EXPECT_EQ(pelm::Levers.masks(), masks);

    pelm::PillarState = {};
    pelm::Levers = {};
    EXPECT_EQ(pelm::FindCombo(), "X");
    EXPECT_EQ(pelm::PillarState, Room(15, true));
}

// The oracle: the pull and the shortest roads worked out from the room's rules alone.
int RulePull(int state, std::int16_t mask) {
    // Clamping has to come before the bit tests: the low byte of 300 is 44, and -1 has all bits
    // set, yet they must act as 255 and 0.
    const int m = std::clamp<int>(mask, 0, 255);
    int next = state;
    for (int corner = 0; corner < 4; ++corner) {
        const int up = 1 << corner;
        const int green = 16 << corner;
        // Both tests read state, not next, so the colour depends on where the corner stood before
        // this pull. With mask 17, state 1 becomes 16 (green, down), while state 0 becomes 1 and
        // stays brown.
        if ((m & green) && (state & up))
            next ^= green;
        if (m & up)
            next ^= up;
    }
    return next;
}

// Solves one lever table for all 256 corner states up front, so that Answer can be asked about
// many rooms without searching again.
class Oracle {
public:
    explicit Oracle(const Masks& masks) : masks_(masks) {
        // Pulls to the goal from every state, relaxed until nothing changes.
        distance_.fill(Unreachable);
        distance_[255] = 0;
        // A sweep may use distances written earlier in the same sweep. The loop ends because a
        // distance can only drop and never goes below 0.
        for (bool changed = true; changed;) {
            changed = false;
            for (int s = 0; s < 256; ++s)
                for (auto m : masks_) {
                    const int via = distance_[static_cast<std::size_t>(RulePull(s, m))];
                    if (via != Unreachable && via + 1 < distance_[static_cast<std::size_t>(s)]) {
                        distance_[static_cast<std::size_t>(s)] = via + 1;
                        changed = true;
                    }
                }
        }
    }

    // Lever C when the centre is brown, then the smallest lever on a shortest road each step.
    std::string Answer(int corners, bool centreGreen) const {
        std::string text = centreGreen ? "" : "C";
        if (!centreGreen)
            corners ^= 15;
        // Returns before the loop below, which would never end for a state with no road to the
        // goal. The C already in text is dropped.
        if (Distance(corners) == Unreachable)
            return "X";
        // A state at distance d > 0 has a lever leading to distance d - 1, so each pass comes one
        // pull closer. Trying levers from 1 upward settles ties in favour of the smaller one.
        while (corners != 255) {
            for (int k = 0; k < 8; ++k) {
                const int next = RulePull(corners, masks_[static_cast<std::size_t>(k)]);
                if (Distance(next) == Distance(corners) - 1) {
                    text += static_cast<char>('1' + k);
                    corners = next;
                    break;
                }
            }
        }
        return text;
    }

private:
    // Larger than any real distance: a shortest road visits none of the 256 states twice, so it
    // has at most 255 pulls.
    static constexpr int Unreachable = 1000;
    int Distance(int s) const { return distance_[static_cast<std::size_t>(s)]; }
    Masks masks_;
    std::array<int, 256> distance_;
};

// The states reachable from `start` in the order a breadth-first search takes them up: by fewest
// pulls, then by the first sequence in dictionary order, worked out one layer of pulls at a time.
std::vector<int> TakenOrder(const Masks& masks, int start) {
    std::array<std::string, 256> first;
    std::array<bool, 256> seen{};
    seen[static_cast<std::size_t>(start)] = true;
    std::vector<int> order{start};
    std::vector<int> layer{start};
    while (!layer.empty()) {
        std::vector<int> next;
        for (int s : layer)
            for (std::size_t k = 0; k < 8; ++k) {
                const auto t = static_cast<std::size_t>(RulePull(s, masks[k]));
                if (seen[t])
                    continue;
                const std::string sequence =
                    first[static_cast<std::size_t>(s)] + static_cast<char>('1' + k);
                if (std::find(next.begin(), next.end(), static_cast<int>(t)) == next.end()) {
                    next.push_back(static_cast<int>(t));
                    first[t] = sequence;
                } else {
                    // A state can be reached from several states of the same layer, and the
                    // smallest sequence decides its place in the order.
                    first[t] = std::min(first[t], sequence);
                }
            }
        // Sequences within a layer have the same length, so comparing them as text compares them
        // lever by lever.
        std::sort(next.begin(), next.end(), [&](int a, int b) {
            return first[static_cast<std::size_t>(a)] < first[static_cast<std::size_t>(b)];
        });
        // Marked only once the layer is complete. Marking a state when first met would skip its
        // later, possibly smaller, sequences.
        for (int t : next)
            seen[static_cast<std::size_t>(t)] = true;
        order.insert(order.end(), next.begin(), next.end());
        layer = next;
    }
    return order;
}

// The corners left when no sequence is found, or when the start is the goal: the last state taken
// up, where taking up the state after one whose lever 8 pull lands on the goal ends the search.
int LastTakenWithoutASequence(const Masks& masks, int start) {
    const std::vector<int> order = TakenOrder(masks, start);
    // Stops one short of the end because it returns the following state. With lever 1 = 1, lever 8
    // = 2 and start 255, the order is 255, 254, 253, 252; lever 8 first lands on the goal from
    // 253, so the result is 252.
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        if (start == 255 && RulePull(order[i], masks[7]) == 255)
            return order[i + 1];
    return order.back();
}

TEST(Solve, MatchesTheOracleForEveryRoomAndManyTables) {
    std::vector<std::pair<std::string, Masks>> tables = {
        {"zeros", {}},
        {"powers", {1, 2, 4, 8, 16, 32, 64, 128}},
        {"lever 1 = 17", {17, 0, 0, 0, 0, 0, 0, 0}},
        {"ties", {0, 0, 1, 0, 1, 0, 0, 0}},
        {"NW and NE", {1, 2, 0, 0, 0, 0, 0, 0}},
        {"odd values", {300, -4, 17, 32767, -32768, 15, 240, 255}},
    };
    const unsigned baseSeed = 20240;
    for (unsigned i = 0; i < 400; ++i) {
        // Each table has its own generator, so a failing one can be rebuilt from the seed in its
        // name without making those before it.
        const unsigned seed = baseSeed + i;
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> any(-40, 300);
        std::uniform_int_distribution<int> byte(0, 255);
        std::uniform_int_distribution<int> nibble(0, 15);
        Masks masks;
        for (std::size_t k = 0; k < 8; ++k) {
            // Every other table as the Define Levers window saves it: colours on levers 1 to 4.
            const int value = i % 2 ? any(random) : k < 4 ? byte(random) : nibble(random);
            masks[k] = static_cast<std::int16_t>(value);
        }
        tables.emplace_back("seed " + std::to_string(seed), masks);
    }

    int failures = 0;
    for (const auto& [name, masks] : tables) {
        const Oracle oracle(masks);
        // The failure count is shared by all tables, so after ten failures the remaining rooms are
        // skipped and the log stays readable.
        for (int state = 0; state < 512 && failures < 10; ++state) {
            const int corners = state % 256;
            const bool centreGreen = state >= 256;
            // Counts a failure as well as building the text, so it must be called only when a
            // check has failed.
            const auto fail = [&, &name = name, &masks = masks] {
                ++failures;
                return name + ", masks " + Show(masks) + "corners " + std::to_string(corners) +
                       (centreGreen ? ", centre green: " : ", centre brown: ");
            };

            const std::string expected = oracle.Answer(corners, centreGreen);
            Pillars pillars = Room(corners, centreGreen);
            const std::string result = pelm::Solve(pillars, pelm::LeverTable(masks));
            if (result != expected)
                ADD_FAILURE() << fail() << "got \"" << result << "\", expected \"" << expected
                              << "\"";

            // After a sequence of pulls the pillars show the state before its last pull.
            const std::size_t first = centreGreen ? 0 : 1;
            const int start = centreGreen ? corners : corners ^ 15;
            int before = start;
            if (expected != "X" && expected.size() > first) {
                // Leaves out the last pull. For "C1" from 0 the start is 15 and no pull is
                // replayed, so 15 is expected.
                for (std::size_t i = first; i + 1 < expected.size(); ++i)
                    before = RulePull(before, masks[static_cast<std::size_t>(expected[i] - '1')]);
            } else {
                before = LastTakenWithoutASequence(masks, start);
            }
            if (pillars != Room(before, true))
                ADD_FAILURE() << fail() << "left corners " << pelm::StateIndex(pillars)
                              << ", expected " << before;
        }
    }
}

} // namespace
