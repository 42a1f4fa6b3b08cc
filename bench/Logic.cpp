// The game's logic in a frame, without its drawing: everything from the frame's start to the end of the
// audio step (input, updates, routines, animators, the audio clock), with the sound playing on SDL's
// dummy driver as in a window. Level 1 of the shipped content with the conversations, menus and films of
// the game built in, at two moments that move a mouth: the television talking over the open answer
// keyboard and a rolling coin board, and a portrait talking through a voiced line of the level's
// introduction. Goal: under 0.1 ms a frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "Goal.h"
#include "ShippedGame.h"
#include "engine/Portrait.h"
#include "story/ConversationVision.h"

namespace {

constexpr double GoalSeconds = 1e-4;
constexpr int FramesPerPayment = 30;  // shorter than the coin board's roll, so it never rests

// Times each frame up to a step of its own at the end of the audio phase, which runs after every
// other step of the logic (the audio module's own step joined the frame before it).
class LogicClock {
public:
    explicit LogicClock(engine::World& world)
        : _world(world), _step(world.AddFrameStep(engine::FramePhase::Audio, [this](float) { Stop(); })) {}
    ~LogicClock() { _world.RemoveFrameStep(_step); }
    LogicClock(const LogicClock&) = delete;
    LogicClock& operator=(const LogicClock&) = delete;

    void Frame() {
        _start = std::chrono::steady_clock::now();
        _world.TickFixed();
    }
    double Seconds() const { return _spent.count(); }

private:
    void Stop() { _spent += std::chrono::steady_clock::now() - _start; }

    engine::World& _world;
    int _step;
    std::chrono::steady_clock::time_point _start;
    std::chrono::duration<double> _spent{};
};

void ReportLogic(benchmark::State& state, const LogicClock& clock) {
    if (state.iterations() == 0) return;
    const double perFrame = clock.Seconds() / static_cast<double>(state.iterations());
    state.counters["logic_us"] = perFrame * 1e6;
    bench::ReportGoal(state, perFrame, GoalSeconds);
}

void BM_LogicWithTheTelevisionTalking(benchmark::State& state) {
    bench::ShippedGame game(270, bench::ShippedGame::Sound::DummyDevice);
    if (!game.StartBusyMoment()) return state.SkipWithError("the level did not reach the busy moment");
    LogicClock clock(game.World());
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (frames++ % FramesPerPayment == 0) CoinSystem::Instance()->AddCoin(1, 0);
        clock.Frame();
    }
    ReportLogic(state, clock);
}
BENCHMARK(BM_LogicWithTheTelevisionTalking)->Unit(benchmark::kMicrosecond);

// The introduction's line that is playing its voice, once its box has opened; null before.
Conversation::ConversationVision* VoicedLine() {
    auto* talk = Conversation::ConversationSystem::Instance();
    if (!talk || !talk->IsPlaying) return nullptr;
    Conversation::ConversationVision* vision = talk->_currentVision.Get();
    if (!vision || !vision->isAudible || !vision->AudioPlayer || !vision->AudioPlayer->IsPlaying()) return nullptr;
    return vision;
}

void BM_LogicWithAPortraitTalking(benchmark::State& state) {
    bench::ShippedGame game(270, bench::ShippedGame::Sound::DummyDevice);
    if (!game.Boot()) return state.SkipWithError("the game did not boot");
    MainManager::Instance()->PlayLevel(0);
    for (int i = 0, filmFrames = 0; i < 1200 && !VoicedLine(); ++i) {
        VideoPlayerSystem* film = VideoPlayerSystem::Instance();
        if (film && film->IsActive && ++filmFrames == 30) film->OnClickSkipButton();
        game.Frame();
    }
    Conversation::ConversationVision* line = VoicedLine();
    if (!line) return state.SkipWithError("no voiced line of the introduction played");
    // The voice loops, so the portrait talks through any run.
    engine::AudioSource& voice = *line->AudioPlayer;
    voice.Loop = true;
    voice.Play();
    LogicClock clock(game.World());
    for (auto _ : state) clock.Frame();
    ReportLogic(state, clock);
    if (!voice.IsPlaying()) state.SkipWithError("the voice stopped during the run");
}
BENCHMARK(BM_LogicWithAPortraitTalking)->Unit(benchmark::kMicrosecond);

} // namespace
