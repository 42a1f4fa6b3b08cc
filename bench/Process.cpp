// Whole runs of the game as its own process. Peak memory of the scripted winning play of level 1
// (tests/plays/level_win.otagh), headless (goal: under 40 MB) and in a window under Xvfb (under
// 120 MB); and the processor an idle window uses on the title screen (goal: under 5 % of a core).
// Peaks measured: 247 MB headless and 326 MB windowed with every sprite rasterized at load and kept;
// 209 and 262 once sprites are rasterized only when drawn, stand-ins and fonts of passed sizes let go;
// 151 and 196 with sounds decoded on first use as 16-bit PCM; 138 and 94 with large buffers returned to
// the system when freed and, without a GPU, the window drawn by SDL's software renderer (its idle
// share 5 % of a core against 34 % through Mesa's software OpenGL); 128 and 84 later, and 110 and 73
// with FFmpeg and the 74 libraries it pulls in loaded only while a film is open (resident on the
// title screen in a window: 54 MB before, 40 after).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "Goal.h"

namespace fs = std::filesystem;

namespace {

constexpr double MiB = 1024.0 * 1024.0;

// A scratch folder for the run's profile and screenshots.
struct Scratch {
    fs::path Folder = fs::temp_directory_path() / ("otagh-bench-process-" + std::to_string(getpid()));
    Scratch() { fs::create_directories(Folder); }
    ~Scratch() { fs::remove_all(Folder); }
    std::vector<std::string> ProfileArgs() const { return {"--profile", (Folder / "profile.db").string(), "--fresh-profile"}; }
};

void PeakOfWinningPlay(benchmark::State& state, bool windowed, double goalMB) {
    Scratch scratch;
    std::unique_ptr<bench::VirtualScreen> screen;
    if (windowed) {
        screen = std::make_unique<bench::VirtualScreen>();
        if (!screen->Ready()) return state.SkipWithError("Xvfb did not start");
    }
    std::vector<std::string> args = scratch.ProfileArgs();
    args.insert(args.end(), {"--script", OTAGH_SOURCE_DIR "/tests/plays/level_win.otagh"});
    if (!windowed) args.push_back("--headless");
    double peak = 0;
    for (auto _ : state) {
        bench::ChildProcess game(OTAGH_GAME_PATH, args, scratch.Folder.string(),
                                 windowed ? screen->Environment() : std::vector<std::string>{});
        if (game.Wait(&peak) != 0) return state.SkipWithError("the winning play failed");
    }
    state.counters["peak_MB"] = peak * MiB / 1e6;
    bench::ReportGoal(state, peak * MiB / 1e6, goalMB);
}

void BM_PeakMemoryHeadless(benchmark::State& state) { PeakOfWinningPlay(state, false, 40); }
BENCHMARK(BM_PeakMemoryHeadless)->Iterations(1)->Unit(benchmark::kSecond);

void BM_PeakMemoryWindowed(benchmark::State& state) { PeakOfWinningPlay(state, true, 120); }
BENCHMARK(BM_PeakMemoryWindowed)->Iterations(1)->Unit(benchmark::kSecond);

// Boots to the title screen, lets it settle, then counts the processor used over five seconds.
void BM_IdleWindow(benchmark::State& state) {
    Scratch scratch;
    bench::VirtualScreen screen;
    if (!screen.Ready()) return state.SkipWithError("Xvfb did not start");
    double share = 0;
    for (auto _ : state) {
        bench::ChildProcess game(OTAGH_GAME_PATH, scratch.ProfileArgs(), scratch.Folder.string(), screen.Environment());
        std::this_thread::sleep_for(std::chrono::seconds(5));
        const double before = game.CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(5));
        const double used = game.CpuSeconds() - before;
        share = used / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        game.Stop();
    }
    state.counters["core_percent"] = share * 100;
    bench::ReportGoal(state, share, 0.05);
}
BENCHMARK(BM_IdleWindow)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
