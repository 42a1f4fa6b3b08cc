/*
 * Checks the timing and the end of coroutine routines and delayed calls on a component. A routine
 * runs at once up to its first co_await when it is started, and later steps come from ticking the
 * world, so each test starts work, ticks a known number of frames and compares what was recorded.
 * Disabling the component or deactivating its object ends the work for good, and enabling it again
 * does not bring it back.
 */
#include <gtest/gtest.h>

#include "engine/World.h"

using namespace engine;

namespace {

struct Runner : Component {
    std::vector<std::pair<std::string, std::uint64_t>> Marks;  // what happened, and in which frame

    void Mark(std::string what) { Marks.emplace_back(std::move(what), GetWorld().Time().FrameCount); }

    // A member coroutine keeps a pointer to its component, not a copy, so the component has to
    // outlive the routine.
    Routine HalfSecond() {
        Mark("begin");
        co_await WaitSeconds{0.5f};
        Mark("after 0.5s");
        co_await NextFrame{};
        Mark("next frame");
    }

    Routine Inner() {
        co_await NextFrame{};
        Mark("inner done");
    }

    Routine Outer() {
        co_await Inner();
        Mark("outer resumed");
    }

    // The loop never ends by itself but gives up control in each round, so it leaves one mark at
    // the start and one for each frame it is resumed in.
    Routine Forever() {
        for (;;) {
            Mark("tick");
            co_await NextFrame{};
        }
    }
};

} // namespace

TEST(Routines, WaitSecondsResumesOnTheFrameTheTimeIsReached) {
    World world;  // fixed step of 1/60 s
    auto& r = world.CreateObject("R").AddComponent<Runner>();
    world.TickFixed();  // frame 1
    r.StartRoutine(r.HalfSecond());
    for (int i = 0; i < 40; ++i) world.TickFixed();
    using Marks = std::vector<std::pair<std::string, std::uint64_t>>;
    // Started in frame 1 at t = 1/60; 0.5 s later is frame 31.
    EXPECT_EQ(r.Marks, (Marks{{"begin", 1}, {"after 0.5s", 31}, {"next frame", 32}}));
}

// Inner waits a frame before it marks anything. The equal frame numbers at the end require Outer
// to go on in the very frame Inner finishes, not one later.
TEST(Routines, AwaitingARoutineRunsItFirst) {
    World world;
    auto& r = world.CreateObject("R").AddComponent<Runner>();
    r.StartRoutine(r.Outer());
    world.TickFixed();
    world.TickFixed();
    ASSERT_EQ(r.Marks.size(), 2u);
    EXPECT_EQ(r.Marks[0].first, "inner done");
    EXPECT_EQ(r.Marks[1].first, "outer resumed");
    EXPECT_EQ(r.Marks[0].second, r.Marks[1].second);
}

TEST(Routines, StoppedByHandleByDisablingAndByDestroying) {
    World world;
    GameObject& o = world.CreateObject("R");
    auto& r = o.AddComponent<Runner>();

    RoutineHandle h = r.StartRoutine(r.Forever());
    world.TickFixed();
    r.StopRoutine(h);
    world.TickFixed();
    // One mark from the start and one from the first tick. The second tick adds none.
    EXPECT_EQ(r.Marks.size(), 2u);

    r.Marks.clear();
    r.StartRoutine(r.Forever());
    r.SetEnabled(false);
    r.SetEnabled(true);
    world.TickFixed();
    EXPECT_EQ(r.Marks.size(), 1u) << "disabling stops it for good";

    r.Marks.clear();
    r.StartRoutine(r.Forever());
    o.SetActive(false);
    world.TickFixed();
    EXPECT_EQ(r.Marks.size(), 1u);
    EXPECT_FALSE(r.StartRoutine(r.Forever())) << "an inactive object starts no routine";

    o.SetActive(true);
    r.StartRoutine(r.Forever());
    world.Destroy(o);
    world.TickFixed();  // runs once more, then the object goes
    world.TickFixed();
}

TEST(Routines, RoutineMayDeactivateItsOwnObject) {
    World world;
    GameObject& o = world.CreateObject("R");
    // Steps is 1 after the start, then 2 and 3 in the next frame. Deactivating the object does not
    // cut off code that is already running, so the third step still counts, but the co_await after
    // it never returns.
    struct SelfStopper : Component {
        int Steps = 0;
        Routine Run() {
            ++Steps;
            co_await NextFrame{};
            ++Steps;
            Owner().SetActive(false);  // stops this very routine while it runs
            ++Steps;
            co_await NextFrame{};
            ++Steps;
        }
    };
    auto& s = o.AddComponent<SelfStopper>();
    s.StartRoutine(s.Run());
    for (int i = 0; i < 4; ++i) world.TickFixed();
    EXPECT_EQ(s.Steps, 3);
}

TEST(DelayedCalls, FireOnceWhenDueAndStopWithTheirComponent) {
    World world;
    GameObject& o = world.CreateObject("O");
    auto& c = o.AddComponent<Component>();
    std::vector<std::uint64_t> fired;
    // 0.1 s at 60 frames a second is six frames, counted from frame 0. The lambdas capture by
    // reference, so the list and the world must live as long as a call is pending.
    c.Invoke(0.1f, [&] { fired.push_back(world.Time().FrameCount); });  // due at frame 6
    // 1000 is no frame number this test reaches, so it would stand out in the list if the
    // cancelled call ran.
    auto cancelled = c.Invoke(0.05f, [&] { fired.push_back(1000); });
    c.CancelInvoke(cancelled);
    for (int i = 0; i < 10; ++i) world.TickFixed();
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{6}));

    c.Invoke(0.1f, [&] { fired.push_back(2000); });
    // Going inactive drops the pending call. Ten more frames are well past its six, so a call that
    // had survived would show.
    o.SetActive(false);
    o.SetActive(true);
    for (int i = 0; i < 10; ++i) world.TickFixed();
    EXPECT_EQ(fired.size(), 1u);
}
