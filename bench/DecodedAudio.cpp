// The decoded sound the game keeps over the scripted winning play of level 1 (tests/plays/level_win.otagh:
// the title, room 1's film, the level's conversations, a wrong word, the right one, the win page and on to
// level 2), played in one headless world without its screenshots. Clips are decoded when first needed and
// kept as 16-bit PCM, so this is also the most the play holds. Goal: under 10 MB, a quarter of the
// headless peak memory goal of the whole play.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Goal.h"
#include "ShippedGame.h"
#include "engine/Script.h"
#include "gameplay/KeyboardScript.h"

namespace {

constexpr double GoalBytes = 10e6;

// The play's lines without its screenshots, which only write files.
std::string PlayWithoutScreenshots(const std::string& file) {
    std::ifstream in(file);
    std::string text;
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with("screenshot")) text += line + "\n";
    return text;
}

void BM_DecodedAudioOfAWinningPlay(benchmark::State& state) {
    const std::string play = PlayWithoutScreenshots(OTAGH_SOURCE_DIR "/tests/plays/level_win.otagh");
    if (play.empty()) return state.SkipWithError("the winning play was not found");
    std::size_t bytes = 0, clips = 0;
    for (auto _ : state) {
        bench::ShippedGame game(270);
        std::ostringstream output;
        engine::ScriptRunner runner(game.World(), output);
        runner.AddCommand("answer", [&game](const auto& args) { return PressAnswer(game.World(), args.at(0)); }, true);
        if (!runner.Run(play, "level_win.otagh")) return state.SkipWithError(runner.Error().c_str());
        bytes = engine::Audio::Current()->ClipBytes();
        clips = engine::Audio::Current()->ClipCount();
    }
    state.counters["decoded_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["clips"] = static_cast<double>(clips);
    bench::ReportGoal(state, static_cast<double>(bytes), GoalBytes);
}
BENCHMARK(BM_DecodedAudioOfAWinningPlay)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
