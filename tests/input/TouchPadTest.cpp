// What a touch pad reports from real touches, and when the gameplay manager silences it.
#include "InputWorld.h"

using namespace engine;
using namespace InputTesting;

namespace {

class TouchPadTest : public InputWorld {
protected:
    // Base class and members are initialised before this body runs, so the pad and the log both
    // exist when Record joins them, and AddPad and ScreenOf below already have a world to work in.
    TouchPadTest() : InputWorld(/*touchDevice=*/true) { Record(pad, log); }

    TouchPad& pad = AddPad("Book", {0, 0, 0});
    Vec2 onBook = ScreenOf({0.5f, 0.5f, 0});
    Vec2 offBook = ScreenOf({6, 6, 0});
    Log log;
};

TEST_F(TouchPadTest, ReleaseAndSlideOffBothEndTheTouchWithOneCancel) {
    Tap(1, onBook);
    Frames(3);
    EXPECT_EQ(log, (Log{"1 Start 0", "2 Cancel 0"}));

    // Clearing the log leaves the frame counter alone: three frames have run, so this press starts
    // at 4.
    log.clear();
    input.PushTouch(2, TouchPhase::Began, onBook);
    Frames(3);
    input.PushTouch(2, TouchPhase::Ended, onBook);
    Frames(3);
    EXPECT_EQ(log, (Log{"4 Start 0", "5 Hold 0", "6 Hold 0", "7 Cancel 0"}));

    log.clear();
    input.PushTouch(3, TouchPhase::Began, onBook);
    Frames(2);
    input.PushTouch(3, TouchPhase::Moved, offBook);
    Frames(3);
    // The slide already ended the touch in frame 12, so this late release must add no second
    // Cancel.
    input.PushTouch(3, TouchPhase::Ended, offBook);
    Frames(2);
    EXPECT_EQ(log, (Log{"10 Start 0", "11 Hold 0", "12 Cancel 0"}));
}

TEST_F(TouchPadTest, SecondFingerPressingTakesOverAndTheFirstIsIgnored) {
    input.PushTouch(1, TouchPhase::Began, onBook);
    Frame();
    // The first finger slides away as the second presses, then comes back once the second is lifted.
    input.PushTouch(1, TouchPhase::Moved, offBook);
    // Both events fall in frame 2, which logs Start 1 with no Cancel 0 before it: the takeover is
    // silent for the first finger.
    input.PushTouch(2, TouchPhase::Began, onBook);
    Frames(2);
    input.PushTouch(2, TouchPhase::Ended, onBook);
    Frames(2);
    input.PushTouch(1, TouchPhase::Moved, onBook);
    Frames(2);
    input.PushTouch(1, TouchPhase::Ended, onBook);
    Frames(3);
    EXPECT_EQ(log, (Log{"1 Start 0", "2 Start 1", "3 Hold 1", "4 Cancel 1"}));
}

// One row of the gate table: three switches, then whether the pad should report under them.
struct Gate {
    bool Freeze;
    bool CanTouch;
    bool ManualDisable;
    bool Reports;
};

class TouchPadGateTest : public TouchPadTest, public ::testing::WithParamInterface<Gate> {};

TEST_P(TouchPadGateTest, FreezeSilencesEveryPadAndTheTouchSwitchOnlyThoseNotMarked) {
    const Gate gate = GetParam();
    gameplay->GameIsFreeze = gate.Freeze;
    gameplay->SetCanTouchInGame(gate.CanTouch);
    pad.InGameManualDisable = gate.ManualDisable;

    input.PushTouch(1, TouchPhase::Began, onBook);
    Frames(2);
    input.PushTouch(1, TouchPhase::Ended, onBook);
    Frames(2);
    if (gate.Reports)
        EXPECT_EQ(log, (Log{"1 Start 0", "2 Hold 0", "3 Cancel 0"}));
    else
        EXPECT_TRUE(log.empty());
}

// ManualDisable keeps a pad reporting while the touch switch is off, as in the fourth row, but
// gives no exemption from a freeze, as in the last two.
INSTANTIATE_TEST_SUITE_P(, TouchPadGateTest,
                         ::testing::Values(Gate{false, true, false, true}, Gate{false, true, true, true},
                                           Gate{false, false, false, false}, Gate{false, false, true, true},
                                           Gate{true, true, false, false}, Gate{true, true, true, false},
                                           Gate{true, false, true, false}));

TEST_F(TouchPadTest, NothingIsReportedWithoutAGameplayManager) {
    world.Destroy(gameplay->Owner());
    // A frame passes between the destruction and the tap, so the press is tried only once the
    // manager's owner has been destroyed.
    Frame();
    Tap(1, onBook);
    Frames(3);
    EXPECT_TRUE(log.empty());
}

} // namespace
