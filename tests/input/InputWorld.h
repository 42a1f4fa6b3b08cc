#pragma once
// The test world for the touch tests, built as the gameplay scene builds it: one input camera looking
// at the room, an input manager, a gameplay manager with
// touching on, and helpers to place touchable objects and to record what reaches them frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Graphics.h"
#include "gameplay/GamePlayManager.h"
#include "input/InputManager.h"
#include "input/TouchPad.h"
#include "input/UiObject.h"
#include "support/TestWorld.h"

namespace InputTesting {

// One line per event a receiver saw: "<frame> <what> <index>", e.g. "3 Hold 0".
using Log = std::vector<std::string>;

std::string Name(MouseOrTouchType type);
std::string Name(TouchPad::TouchState state);

class InputWorld : public ::testing::Test, public TestWorld {
protected:
    explicit InputWorld(bool touchDevice = false);

    // A touchable object: a box collider of the given size centred at position, and a UiObject.
    engine::GameObject& AddTouchable(const std::string& name, engine::Vec3 position, engine::Vec2 size = {2, 2},
                                     UiGroups group = UiGroups::General);
    // The same with a touch pad beside the UiObject.
    TouchPad& AddPad(const std::string& name, engine::Vec3 position, engine::Vec2 size = {2, 2});

    // Another input camera at position, looking along +z.
    engine::Camera& AddCamera(engine::Vec3 position);

    // Records every OnTouchOrMouseEvent of ui, its four typed events, or every OnTocuhResult of pad.
    void Record(UiObject& ui, Log& log);
    void RecordTyped(UiObject& ui, Log& log);
    void Record(TouchPad& pad, Log& log);

    // A press and a release queued together: they take the next two frames.
    void Tap(int finger, engine::Vec2 at);
    void Click(engine::Vec2 at);

    // The screen pixel that the first camera shows at this world point.
    engine::Vec2 ScreenOf(engine::Vec3 world) const;

    // "<this frame> <what> <index>"
    std::string Line(const std::string& what, int index) const;

    // Runs one frame; frames are counted from 1.
    void Frame() { Frames(1); }
    int FrameNumber() const { return static_cast<int>(world.Time().FrameCount); }

    engine::Camera* camera = nullptr;
    InputManager* manager = nullptr;
    GamePlayManager* gameplay = nullptr;
};

} // namespace InputTesting
