// Speed of the lever search and of a load followed by a search.
#include "pelm.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

void SetUp(const std::array<std::int16_t, 8>& masks) {
    pelm::Levers = pelm::LeverTable(masks);
    pelm::PillarState = {};
}

// Levers 1 to 4 each move one corner and turn its colour, 5 to 8 move two corners, as the Define
// Levers window saves them: the reset room takes "C123456" after expanding 228 states.
const std::array<std::int16_t, 8> Typical{17, 34, 68, 136, 3, 12, 5, 10};
// The reset room takes "C1144456456", ten pulls after lever C, after expanding 250 states.
const std::array<std::int16_t, 8> LongAnswer{136, 8, 0, 249, 10, 13, 10, 13};
// SE never turns green: all 128 states with SE brown are expanded and the answer is "X".
const std::array<std::int16_t, 8> Unreachable{17, 34, 68, 8, 1, 2, 4, 8};

void FindComboResetRoom(benchmark::State& state) {
    SetUp(Typical);
    for (auto _ : state) {
        pelm::PillarState = {};
        benchmark::DoNotOptimize(pelm::FindCombo());
    }
    pelm::PillarState = {};
    state.SetLabel(pelm::FindCombo());
}
BENCHMARK(FindComboResetRoom);

void FindComboLongAnswer(benchmark::State& state) {
    SetUp(LongAnswer);
    for (auto _ : state) {
        pelm::PillarState = {};
        benchmark::DoNotOptimize(pelm::FindCombo());
    }
    pelm::PillarState = {};
    state.SetLabel(pelm::FindCombo());
}
BENCHMARK(FindComboLongAnswer);

void FindComboUnreachable(benchmark::State& state) {
    SetUp(Unreachable);
    for (auto _ : state) {
        pelm::PillarState = {};
        benchmark::DoNotOptimize(pelm::FindCombo());
    }
}
BENCHMARK(FindComboUnreachable);

void LoadLeversAndFindCombo(benchmark::State& state) {
    std::string name = (fs::temp_directory_path() / "pelm-bench-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path dir = name;
    const fs::path oldDir = fs::current_path();
    fs::current_path(dir);
    pelm::SaveLevers(LongAnswer);
    for (auto _ : state) {
        pelm::LoadLevers();
        pelm::PillarState = {};
        benchmark::DoNotOptimize(pelm::FindCombo());
    }
    fs::current_path(oldDir);
    fs::remove_all(dir);
}
BENCHMARK(LoadLeversAndFindCombo);

} // namespace
