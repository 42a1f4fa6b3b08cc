// The boot as a player sees it, headless at 1080 x 1920 on the shipped content: the time from making
// the world to the end of its first frame (goal: under 150 ms), and the longest frame from there
// through the menu's fade in, the way into level 1 and its fade (goal: none over 33 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "Goal.h"
#include "ShippedGame.h"

namespace {

void BM_StartToFirstFrame(benchmark::State& state) {
    std::unique_ptr<bench::ShippedGame> game;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.reset();  // closing the last run is not part of a start
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        game = std::make_unique<bench::ShippedGame>(1080);
        game->World().TickFixed();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    bench::ReportGoal(state, total / static_cast<double>(state.iterations()), 150e-3);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LongestBootFrame(benchmark::State& state) {
    double longest = 0;
    for (auto _ : state) {
        bench::ShippedGame game(1080);
        if (!game.Boot()) return state.SkipWithError("the game did not boot");
        game.Seconds(1);
        if (!game.OpenLevel(0)) return state.SkipWithError("level 1 did not open");
        game.Seconds(1);
        longest = std::max(longest, game.LongestFrame());
    }
    state.counters["longest_ms"] = longest * 1e3;
    bench::ReportGoal(state, longest, 33e-3);
}
BENCHMARK(BM_LongestBootFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
