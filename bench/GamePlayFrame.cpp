// One frame of level 1 of the shipped content at its busiest: the television talking (the voice's
// loudness read and the puppet's mouth every frame), the answer keyboard open over the room, and the coin board
// rolling to a new balance. The argument is the headless target's width (9:16): 1080 draws at full
// size, 540 at a window's, 270 shows what the frame costs with little drawing. A frame redraws only
// where it changed; the whole frame draws everything each time. Goals for both: 8 ms at 1080, 3 ms at
// 540. The idle frame is the same level once nothing moves (goal: 0.1 ms).
#include <benchmark/benchmark.h>

#include "Goal.h"
#include "ShippedGame.h"

namespace {

// Frames between two payments: shorter than the board's roll, so it never rests.
constexpr int FramesPerPayment = 30;

double BusyGoalSeconds(int width) {
    if (width == 1080) return 8e-3;
    if (width == 540) return 3e-3;
    return 0;
}

void BusyFrames(benchmark::State& state, bool whole) {
    const int width = static_cast<int>(state.range(0));
    bench::ShippedGame game(width);
    if (!game.StartBusyMoment()) {
        state.SkipWithError("the level did not reach the busy moment");
        return;
    }
    engine::Display& display = *engine::Display::Current();
    std::int64_t frames = 0;
    bench::TimeAgainstGoal(state, BusyGoalSeconds(width), [&] {
        if (frames++ % FramesPerPayment == 0) CoinSystem::Instance()->AddCoin(1, 0);
        if (whole) display.RedrawWholeNextFrame();
        game.World().TickFixed();
    });
    state.SetItemsProcessed(frames);
}

void BM_GamePlayFrame(benchmark::State& state) { BusyFrames(state, false); }
BENCHMARK(BM_GamePlayFrame)->Arg(1080)->Arg(540)->Arg(270)->Unit(benchmark::kMicrosecond);

void BM_GamePlayWholeFrame(benchmark::State& state) { BusyFrames(state, true); }
BENCHMARK(BM_GamePlayWholeFrame)->Arg(1080)->Arg(540)->Unit(benchmark::kMicrosecond);

void BM_IdleFrame(benchmark::State& state) {
    bench::ShippedGame game(1080);
    if (!game.Boot() || !game.OpenLevel(0)) {
        state.SkipWithError("the level did not open");
        return;
    }
    game.Seconds(3);  // the opening tweens and the first taunt settle
    bench::TimeAgainstGoal(state, 1e-4, [&] { game.World().TickFixed(); });
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
