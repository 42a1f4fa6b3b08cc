// The decoded sound the game keeps over the scripted winning play of level 1 (tests/plays/level_win.otagh:
// the title, room 1's film, the level's conversations, a wrong word, the right one, the win page and on to
// level 2), played in one headless world without its screenshots: the most it holds at once, read every
// frame, and what it holds at the end; silent, and on SDL's dummy driver, which plays as a sound card would.
// Clips are kept as 16-bit PCM and let go beyond the audio module's kept bytes. Silent, only the clips whose
// samples are read (the mouths' envelopes) are decoded; with a device every clip played, and the music
// themes ahead. Goal: under 10 MB at the most, a quarter of the headless peak memory goal of the whole play.
#include <benchmark/benchmark.h>

#include <algorithm>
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

void BM_DecodedAudioOfAWinningPlay(benchmark::State& state, bench::ShippedGame::Sound sound) {
    const std::string play = PlayWithoutScreenshots(OTAGH_SOURCE_DIR "/tests/plays/level_win.otagh");
    if (play.empty()) return state.SkipWithError("the winning play was not found");
    std::size_t most = 0, bytes = 0, clips = 0;
    for (auto _ : state) {
        bench::ShippedGame game(270, sound);
        const engine::Audio& audio = *engine::Audio::Current();
        game.World().AddFrameStep(engine::FramePhase::Audio, [&](float) { most = std::max(most, audio.ClipBytes()); });
        std::ostringstream output;
        engine::ScriptRunner runner(game.World(), output);
        runner.AddCommand("answer", [&game](const auto& args) { return PressAnswer(game.World(), args.at(0)); }, true);
        if (!runner.Run(play, "level_win.otagh")) return state.SkipWithError(runner.Error().c_str());
        bytes = audio.ClipBytes();
        clips = audio.ClipCount();
    }
    state.counters["most_MB"] = static_cast<double>(most) / 1e6;
    state.counters["end_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["clips_at_end"] = static_cast<double>(clips);
    bench::ReportGoal(state, static_cast<double>(most), GoalBytes);
}
BENCHMARK_CAPTURE(BM_DecodedAudioOfAWinningPlay, silent, bench::ShippedGame::Sound::Silent)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_DecodedAudioOfAWinningPlay, dummy_device, bench::ShippedGame::Sound::DummyDevice)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
