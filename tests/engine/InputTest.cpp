/*
 * Checks how queued input turns into the state a game reads frame by frame. Pushes wait in a queue
 * until the next TickFixed, which applies as many as it can without hiding a change: a button, key
 * or finger that goes down and up at once gets one frame for each. Down and up flags and typed
 * text last a single frame, while held state stays until its release. The last test feeds raw SDL
 * events through PushSdlEvent and reads the outcome in the same way.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/Input.h"

using namespace engine;

namespace {

struct InputTest : ::testing::Test {
    World world;
    Input& input = world.AddModule<Input>(world);

    // What a component reading input in Update sees, frame by frame.
    struct MouseFrame {
        bool Down, Held, Up;
        // Lets a whole frame be compared in one expectation, so a failure covers the three flags
        // together.
        friend bool operator==(const MouseFrame&, const MouseFrame&) = default;
    };
    MouseFrame Mouse() const { return {input.GetMouseButtonDown(0), input.GetMouseButton(0), input.GetMouseButtonUp(0)}; }
};

TEST_F(InputTest, ModuleIsFoundThroughTheWorld) { EXPECT_EQ(Input::Current(), &input); }

TEST_F(InputTest, TapQueuedAtOnceHasADownFrameAndAnUpFrame) {
    input.PushMouseButton(0, true, {10, 20});
    input.PushMouseButton(0, false, {10, 20});
    EXPECT_EQ(Mouse(), (MouseFrame{false, false, false})) << "nothing shows before the next Input step";

    // The press shows as Down and Held. The release is kept for the second frame, as applying both
    // at once would leave the game no frame in which the button is held. The third frame is idle.
    world.TickFixed();
    EXPECT_EQ(Mouse(), (MouseFrame{true, true, false}));
    EXPECT_EQ(input.MousePosition(), (Vec2{10, 20}));
    world.TickFixed();
    EXPECT_EQ(Mouse(), (MouseFrame{false, false, true}));
    world.TickFixed();
    EXPECT_EQ(Mouse(), (MouseFrame{false, false, false}));
}

TEST_F(InputTest, HeldButtonStaysHeldAndMovesWaitBehindAHeldBackRelease) {
    input.PushMouseButton(0, true, {0, 0});
    world.TickFixed();
    // The second frame clears Down and leaves Held, which is how a long press looks.
    world.TickFixed();
    EXPECT_EQ(Mouse(), (MouseFrame{false, true, false}));

    // Drag and release in one batch: the release and everything after it keep their order.
    input.PushMouseButton(0, false, {5, 5});
    input.PushMouseButton(0, true, {6, 6});
    input.PushMouseMove({7, 7});
    // Only the release applies. The press would change the same button again in this frame, so it
    // waits, and the move queued behind it waits too: the position stays at (5, 5), not (7, 7).
    world.TickFixed();
    EXPECT_EQ(Mouse(), (MouseFrame{false, false, true}));
    EXPECT_EQ(input.MousePosition(), (Vec2{5, 5}));
    // The press at (6, 6) and the move now apply in the same frame, so the later position is the
    // one read.
    world.TickFixed();
    EXPECT_EQ(Mouse(), (MouseFrame{true, true, false}));
    EXPECT_EQ(input.MousePosition(), (Vec2{7, 7}));
}

TEST_F(InputTest, ButtonsAreIndependentAndUnknownButtonsReadFalse) {
    input.PushMouseButton(0, true, {});
    input.PushMouseButton(1, true, {});
    // A number beyond the supported buttons is accepted without effect, and reading it, or a
    // negative one, gives false.
    input.PushMouseButton(7, true, {});
    world.TickFixed();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_FALSE(input.GetMouseButton(2));
    EXPECT_FALSE(input.GetMouseButton(7));
    EXPECT_FALSE(input.GetMouseButton(-1));
}

TEST_F(InputTest, TouchPhasesFollowAFingerThroughItsLife) {
    input.PushTouch(3, TouchPhase::Began, {1, 1});
    input.PushTouch(3, TouchPhase::Moved, {2, 2});  // waits: the finger's down frame says Began
    // Another finger is not held up by the waiting move of finger 3: both show Began in this first
    // frame.
    input.PushTouch(8, TouchPhase::Began, {9, 9});
    world.TickFixed();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).FingerId, 3);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).Position, (Vec2{1, 1}));
    EXPECT_EQ(input.GetTouch(1).FingerId, 8);

    world.TickFixed();
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).Position, (Vec2{2, 2}));
    // Finger 8 had no push for this frame, so it reads as Stationary and does not repeat Began.
    EXPECT_EQ(input.GetTouch(1).Phase, TouchPhase::Stationary);

    input.PushTouch(3, TouchPhase::Moved, {3, 3});
    input.PushTouch(3, TouchPhase::Moved, {4, 4});  // moves within one frame collapse into one
    input.PushTouch(8, TouchPhase::Canceled, {9, 9});
    world.TickFixed();
    EXPECT_EQ(input.GetTouch(0).Position, (Vec2{4, 4}));
    EXPECT_EQ(input.GetTouch(1).Phase, TouchPhase::Canceled);

    input.PushTouch(3, TouchPhase::Ended, {4, 4});
    world.TickFixed();
    ASSERT_EQ(input.TouchCount(), 1) << "a canceled finger is gone the frame after";
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Ended);
    // An ended finger is listed for the one frame that says so, and is gone in the next.
    world.TickFixed();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.GetTouch(0).FingerId, -1) << "out of range reads as no finger";
}

TEST_F(InputTest, QuickTouchTapHasABeganFrameAndAnEndedFrame) {
    input.PushTouch(1, TouchPhase::Began, {5, 5});
    input.PushTouch(1, TouchPhase::Ended, {5, 5});
    input.PushTouch(2, TouchPhase::Moved, {5, 5});  // never went down: ignored
    world.TickFixed();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Began);
    world.TickFixed();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Ended);
}

TEST_F(InputTest, KeysByNameWithDownHeldUpFramesAndText) {
    // Key names are compared without regard to case: pushed here in two spellings and read below
    // in a third.
    input.PushKey("Backspace", true);
    input.PushKey("backspace", false);
    input.PushKey("c", true);
    input.PushText("سل");
    // Pieces of text pushed before one frame are joined in the order they came.
    input.PushText("ام");
    world.TickFixed();
    EXPECT_TRUE(input.GetKeyDown("backspace"));
    EXPECT_TRUE(input.GetKey("BACKSPACE"));
    EXPECT_TRUE(input.GetKeyDown("c"));
    EXPECT_FALSE(input.GetKeyDown("v"));
    EXPECT_EQ(input.InputString(), "سلام");

    // The release of backspace was held back to this frame, while c, never released, goes from
    // down to held.
    world.TickFixed();
    EXPECT_TRUE(input.GetKeyUp("backspace"));
    EXPECT_FALSE(input.GetKey("backspace"));
    EXPECT_FALSE(input.GetKeyDown("c"));
    EXPECT_TRUE(input.GetKey("c"));
    EXPECT_EQ(input.InputString(), "") << "text lasts one frame";

    input.PushKey("c", true);  // a second press while held changes nothing
    world.TickFixed();
    EXPECT_FALSE(input.GetKeyDown("c"));
}

TEST_F(InputTest, SdlEventsBecomePushesInDrawablePixels) {
    // The scale is taken from the two sizes, so the press at window point (10, 20) is read as
    // pixel (20, 40).
    Vec2 window{100, 200}, drawable{200, 400};  // a high-density display: 2 pixels a window point
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    EXPECT_TRUE(PushSdlEvent(input, e, window, drawable));

    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    EXPECT_TRUE(PushSdlEvent(input, e, window, drawable));

    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 4;
    // SDL gives finger positions as fractions of the window: 0.5 of 200 and 0.25 of 400 both come
    // to pixel 100.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    EXPECT_TRUE(PushSdlEvent(input, e, window, drawable));

    // The mouse events SDL makes up for that finger are dropped: the finger counts once.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEMOTION}) {
        e = {};
        e.type = type;
        // SDL_Event is a union, and the button and motion events keep which and x at the same
        // places, so setting both suits either type.
        e.button.which = SDL_TOUCH_MOUSEID;
        e.motion.which = SDL_TOUCH_MOUSEID;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = e.motion.x = 50;
        EXPECT_FALSE(PushSdlEvent(input, e, window, drawable)) << type;
    }

    e = {};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "z");
    EXPECT_TRUE(PushSdlEvent(input, e, window, drawable));

    e = {};
    e.type = SDL_WINDOWEVENT;
    // False tells the caller that the event was not input and is still to be handled.
    EXPECT_FALSE(PushSdlEvent(input, e, window, drawable));

    world.TickFixed();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    // A mouse event made up from the finger would have moved this to x = 100.
    EXPECT_EQ(input.MousePosition(), (Vec2{20, 40}));
    EXPECT_TRUE(input.GetKeyDown("return"));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).FingerId, 4);
    EXPECT_EQ(input.GetTouch(0).Position, (Vec2{100, 100}));
    EXPECT_EQ(input.InputString(), "z");
}

} // namespace
