// Breadth-first lever search over the 256 corner states.
#include "pelm.h"

#include <algorithm>

namespace pelm {

namespace {

// A mask as UnpackState reads it: above 255 as 255, negative as 0.
std::int16_t Acting(std::int16_t mask) {
    return std::clamp<std::int16_t>(mask, 0, 255);
}

// How each state was first reached: the lever number in the high byte and the state it was
// pulled from in the low byte; 0 for a state not reached ("X").
using Reached = std::array<std::uint16_t, 256>;
constexpr std::uint16_t StartMark = 9 << 8; // the start state: the prefix alone

std::string Moves(const Reached& reached, int state, std::string_view prefix) {
    if (reached[state] == 0)
        return "X";
    char digits[256];
    std::size_t n = 0;
    for (int s = state; reached[s] != StartMark; s = reached[s] & 255)
        digits[n++] = static_cast<char>('0' + (reached[s] >> 8));
    std::string text(prefix);
    text.reserve(prefix.size() + n);
    while (n > 0)
        text += digits[--n];
    return text;
}

} // namespace

std::string Solve(Pillars& pillars, const LeverTable& levers) {
    std::string_view prefix = "";
    if (!pillars.CTRC) {
        prefix = "C";
        PullLeverC(pillars);
    }

    // A lever that does nothing, or acts like a lower-numbered one, never gives a state its first
    // sequence, so the expansion leaves it out. Lever 8 is still needed for the end test below.
    std::array<std::int16_t, 8> masks{};
    std::array<LeverAction, 8> actions{};
    std::array<int, 8> numbers{};
    std::size_t count = 0;
    for (int k = 1; k <= 8; ++k) {
        const std::int16_t mask = Acting(levers[k]);
        if (mask != 0 &&
            std::find(masks.begin(), masks.begin() + count, mask) == masks.begin() + count) {
            masks[count] = mask;
            actions[count] = LeverAction(mask);
            numbers[count++] = k;
        }
    }
    const std::int16_t lever8 = Acting(levers[8]);

    Reached reached{};
    std::array<std::uint8_t, 256> queue;
    const int start = StateIndex(pillars);
    reached[start] = StartMark;
    queue[0] = static_cast<std::uint8_t>(start);
    int head = 0;
    int tail = 0;
    int current = start;

    // The corner flags are set only once, at the end, to the last state taken from the queue:
    // nothing can look at them in between.
    const auto finish = [&](int last) {
        SetCorners(pillars, last);
        return Moves(reached, GoalState, prefix);
    };

    for (;;) {
        for (std::size_t i = 0; i < count; ++i) {
            const int next = actions[i](current);
            if (reached[next] == 0) {
                reached[next] = static_cast<std::uint16_t>(numbers[i] << 8 | current);
                if (next == GoalState)
                    return finish(current);
                queue[static_cast<std::size_t>(++tail)] = static_cast<std::uint8_t>(next);
            }
        }
        if (head == tail)
            return finish(current);
        // Lever 8 landing on the goal ends the search once the next state is taken. Only
        // possible when the start is the goal, which already has its sequence.
        const bool lever8ReachedGoal =
            start == GoalState && PullLever(current, lever8) == GoalState;
        current = queue[static_cast<std::size_t>(++head)];
        if (lever8ReachedGoal)
            return finish(current);
    }
}

std::string FindCombo() {
    return Solve(PillarState, Levers);
}

} // namespace pelm
