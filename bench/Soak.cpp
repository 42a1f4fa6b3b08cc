// A thousand levels played one after another in one headless run, each won: the figure is how much the
// peak memory grows from the 100th level to the 1,000th (the goal is none). The first hundred levels fill
// what is meant to stay (clips, sprites and fonts decoded once); growth after that is a leak.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "ShippedGame.h"

namespace {

constexpr int Levels = 1000;
constexpr int Settled = 100;

// The process's peak resident memory so far, in MiB (VmHWM of /proc/self/status).
double PeakMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
    return 0;
}

// Plays the level at index to its win page; false when it did not start or did not end.
bool Win(bench::ShippedGame& game, int index) {
    if (!game.OpenLevel(index)) return false;
    GamePlayManager::Instance()->FindCorrectWord();
    game.Seconds(4);
    return GamePlayManager::Instance()->IsEndGame;
}

void BM_ThousandLevels(benchmark::State& state) {
    for (auto _ : state) {
        bench::ShippedGame game(270);
        if (!game.Boot()) return state.SkipWithError("the game did not boot");
        const int count = static_cast<int>(LevelsDatabase::Instance()->Levels.size());
        double settled = 0;
        for (int played = 1; played <= Levels; ++played) {
            if (!Win(game, (played - 1) % count))
                return state.SkipWithError(("level " + std::to_string(played) + " was not won").c_str());
            if (played == Settled) settled = PeakMiB();
        }
        state.counters["peak_MiB_at_100"] = settled;
        state.counters["peak_MiB_at_1000"] = PeakMiB();
        state.counters["growth_MiB"] = PeakMiB() - settled;
    }
}
BENCHMARK(BM_ThousandLevels)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
