#pragma once
// The test world as a room for the item tests: one input camera on the world origin; the gameplay manager (only woken: its scene start is not what these tests are about)
// with touching on, its overlay with the door alert, the close button and book overlay, and the door
// sounds. Items are clicked with the mouse through the real input manager and touch pads.
#include <gtest/gtest.h>

#include <string>

#include "engine/Animator.h"
#include "engine/Graphics.h"
#include "gameplay/DoorSounds.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/GameUIManager.h"
#include "input/InputManager.h"
#include "input/TouchPad.h"
#include "input/UiObject.h"
#include "support/TestWorld.h"

namespace RoomTesting {

class RoomWorld : public ::testing::Test, public TestWorld {
protected:
    RoomWorld();

    // A touchable 2 x 2 object at position: collider, UiObject, touch pad and a sprite renderer.
    engine::GameObject& AddTouchable(const std::string& name, engine::Vec3 position);
    TouchPad& PadOf(engine::GameObject& object) { return *object.GetComponent<TouchPad>(); }

    // A mouse press and release on the world point: they take the next two frames.
    void Click(engine::Vec3 at);

    // A 100 x 100 sprite of one colour, written to a temporary file named after it.
    std::shared_ptr<engine::Sprite> SquareSprite(const std::string& name, const std::string& fill);

    engine::Camera* camera = nullptr;
    GamePlayManager* gameplay = nullptr;
    GameUIManager* overlay = nullptr;
    DoorSounds* doorSounds = nullptr;
    engine::GameObject* doorAlert = nullptr;
    engine::GameObject* closeButton = nullptr;
    engine::GameObject* book = nullptr;
};

} // namespace RoomTesting
