// State index, lever masks and the pulls of the levers.
#include "pelm.h"

#include <gtest/gtest.h>

namespace {

using pelm::PackState;
using pelm::Pillars;
using pelm::PullLever;
using pelm::UnpackState;

// Flags in the order NW up, NE up, SW up, SE up, NW green, NE green, SW green, SE green.
using Flags = std::array<bool, 8>;

int Pack(const Flags& f) {
    return PackState(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]);
}

Flags Unpack(std::int16_t value) {
    // Start from the opposite of what we expect somewhere, so unwritten outputs show up.
    Flags f{true, false, true, false, true, false, true, false};
    UnpackState(value, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]);
    return f;
}

TEST(PackState, GivesTheStateIndex) {
    const struct {
        Flags flags;
        int state;
    } cases[] = {
        {{}, 0},
        {{true, true, true, true, true, true, true, true}, 255},
        {{true, false, false, false, false, false, false, false}, 1},
        {{false, false, false, false, false, false, false, true}, 128},
        {{true, false, false, false, false, false, true, false}, 65},
        {{false, true, false, true, false, true, false, false}, 42},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pack(c.flags), c.state) << "expected " << c.state;
}

TEST(UnpackState, SplitsTheValueAndWritesEveryOutput) {
    constexpr Flags none{};
    constexpr Flags all{true, true, true, true, true, true, true, true};
    const struct {
        std::int16_t value;
        Flags flags;
    } cases[] = {
        {5, {true, false, true, false, false, false, false, false}},
        {0, none},
        {255, all},
        {256, all},
        {300, all},
        {32767, all},
        {-1, none},
        {-4, none},
        {-32768, none},
        {128, {false, false, false, false, false, false, false, true}},
        {65, {true, false, false, false, false, false, true, false}},
    };
    for (const auto& c : cases) {
        std::int16_t value = c.value;
        EXPECT_EQ(Unpack(value), c.flags) << "value " << c.value;
        EXPECT_EQ(value, c.value);
    }
}

TEST(UnpackState, RoundTripsEveryStateIndex) {
    for (int state = 0; state < 256; ++state) {
        Flags flags;
        for (int bit = 0; bit < 8; ++bit)
            flags[static_cast<std::size_t>(bit)] = (state >> bit) & 1;
        EXPECT_EQ(Pack(flags), state);
        EXPECT_EQ(Unpack(static_cast<std::int16_t>(state)), flags) << "state " << state;
        EXPECT_EQ(Pack(Unpack(static_cast<std::int16_t>(state))), state);
    }
}

TEST(StateIndex, PacksTheCornerFlagsOfThePillars) {
    Pillars p;
    p.NWP = true;
    p.SWC = true;
    p.CTRC = true;
    EXPECT_EQ(pelm::StateIndex(p), 65);

    Pillars q;
    q.CTRC = true;
    pelm::SetCorners(q, 0b1010'0110); // NE up, SW up, NE green, SE green
    Pillars expected;
    expected.NEP = expected.SWP = expected.NEC = expected.SEC = expected.CTRC = true;
    EXPECT_EQ(q, expected);

    pelm::SetCorners(q, 0);
    EXPECT_EQ(q, Pillars{.CTRC = true});
}

TEST(PullLever, ColourChangesOnlyWhenTheCornerWasUp) {
    const struct {
        std::int16_t mask;
        int from;
        int to;
    } cases[] = {
        // NW position and colour: the raise keeps the colour, the lowering changes it.
        {17, 0, 1},
        {17, 1, 16},
        {17, 16, 17},
        {17, 17, 0},
        {0, 0, 0},
        {0, 77, 77},
        {0, 255, 255},
        {15, 0, 15},
        {15, 15, 0},
        {15, 0b1010'0101, 0b1010'1010},
        {240, 15, 255},
        {240, 0, 0},
        {240, 0b0000'0101, 0b0101'0101}, // only NW and SW are up
        {255, 15, 240},
        // Above 255 acts as 255, negative as 0.
        {256, 15, 240},
        {300, 15, 240},
        {32767, 15, 240},
        {-1, 15, 15},
        {-4, 15, 15},
        {-32768, 77, 77},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PullLever(c.from, c.mask), c.to) << "mask " << c.mask << " from " << c.from;
}

TEST(PullLeverC, TurnsTheCentreAndTheFourPositions) {
    Pillars p; // the reset room
    pelm::PullLeverC(p);
    EXPECT_TRUE(p.CTRC);
    EXPECT_EQ(pelm::StateIndex(p), 15);

    p.NWC = true;
    pelm::PullLeverC(p);
    EXPECT_EQ(p, Pillars{.NWC = true});
}

} // namespace
