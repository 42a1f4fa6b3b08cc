/*
 * Builds a small scene for touch tests and turns the events that reach its objects into lines of
 * text. The constructor sets up the camera, the input manager and a gameplay manager that is woken
 * but not started. Tests then place touchable objects, attach a recorder to them and queue touches
 * or clicks, which take effect only as frames run. Each recorder appends to a log owned by the
 * test and stamps the line with the current frame, so a test can compare both the order and the
 * timing of events.
 */
#include "InputWorld.h"

using namespace engine;

namespace InputTesting {

std::string Name(MouseOrTouchType type) {
    switch (type) {
    case MouseOrTouchType::None: return "None";
    case MouseOrTouchType::TouchOrMouseDown: return "Down";
    case MouseOrTouchType::DetouchOrMouseUp: return "Up";
    case MouseOrTouchType::TouchingOrHold: return "Hold";
    case MouseOrTouchType::Cancel: return "Cancel";
    }
    // Reached only by a value outside the enum. With no default case, a compiler can warn when a
    // new enumerator is not handled.
    return "?";
}

std::string Name(TouchPad::TouchState state) {
    switch (state) {
    case TouchPad::TouchState::Start: return "Start";
    case TouchPad::TouchState::Hold: return "Hold";
    case TouchPad::TouchState::Cancel: return "Cancel";
    }
    return "?";
}

InputWorld::InputWorld(bool touchDevice) {
    input.SetTouchSupported(touchDevice);
    // Ten units in front of the plane z = 0 and looking along +z, so objects placed around z = 0
    // are in view.
    camera = &AddCamera({0, 0, -10});
    GameObject& managers = world.CreateObject("GamePlayManager");
    manager = &managers.AddComponent<InputManager>();
    gameplay = &managers.AddComponent<GamePlayManager>();
    // Only its switches are wanted here: woken (so it is the instance) but never started, since
    // starting would load a level and hand the input manager the scene's cameras.
    gameplay->SetEnabled(false);
    gameplay->SetCanTouchInGame(true);
}

Camera& InputWorld::AddCamera(Vec3 position) {
    // The number is the size of the shared camera list before this camera joins it, so with an
    // empty list the first one is Camera0.
    GameObject& object = world.CreateObject("Camera" + std::to_string(InputManager::InputCamerasArr.size()));
    object.LocalPosition = position;
    Camera& added = object.AddComponent<Camera>();
    // InputCamerasArr is static and belongs to the input manager's class, so a camera can be added
    // before a manager exists, as the constructor does.
    InputManager::InputCamerasArr.push_back(added);
    return added;
}

GameObject& InputWorld::AddTouchable(const std::string& name, Vec3 position, Vec2 size, UiGroups group) {
    World::ConstructionScope scope(world);  // the group is set before the UiObject wakes
    GameObject& object = world.CreateObject(name);
    object.LocalPosition = position;
    // The size is given in two dimensions. The box gets a small depth so that it is a solid for a
    // ray along z to hit.
    object.AddComponent<BoxCollider>().Size = {size.X, size.Y, 0.2f};
    object.AddComponent<UiObject>().MyUI_Group = group;
    return object;
}

TouchPad& InputWorld::AddPad(const std::string& name, Vec3 position, Vec2 size) {
    // The pad is added after AddTouchable has closed its construction scope, so the UiObject
    // beside it is already awake.
    return AddTouchable(name, position, size).AddComponent<TouchPad>();
}

void InputWorld::Record(UiObject& ui, Log& log) {
    // The log is captured by reference and must outlive the last frame in which ui can send an
    // event.
    ui.OnTouchOrMouseEvent.Add([this, &log](const MouseOrTouchEvent& event) {
        log.push_back(Line(Name(event.type), event.mouseOrTouchIndex));
    });
}

void InputWorld::RecordTyped(UiObject& ui, Log& log) {
    auto add = [this, &log](engine::Event<Vec3, int>& event, std::string what) {
        // The label is captured by value, because the parameter is gone by the time an event
        // arrives. The position is left out of the line.
        event.Add([this, &log, what](Vec3, int index) { log.push_back(Line(what, index)); });
    };
    add(ui.OnTouchOrMouseDownEvent, "Down");
    add(ui.OnTouchingOrHoldEvent, "Hold");
    add(ui.OnDetouchOrMouseUpEvent, "Up");
    add(ui.OnCancelEvent, "Cancel");
}

void InputWorld::Record(TouchPad& pad, Log& log) {
    // The pad passes the index before the state, but the line keeps the common order of frame,
    // name and index.
    pad.OnTocuhResult.Add([this, &log](int index, TouchPad::TouchState state, Vec3) {
        log.push_back(Line(Name(state), index));
    });
}

void InputWorld::Tap(int finger, Vec2 at) {
    input.PushTouch(finger, TouchPhase::Began, at);
    input.PushTouch(finger, TouchPhase::Ended, at);
}

void InputWorld::Click(Vec2 at) {
    input.PushMouseButton(0, true, at);
    input.PushMouseButton(0, false, at);
}

std::string InputWorld::Line(const std::string& what, int index) const {
    return std::to_string(FrameNumber()) + " " + what + " " + std::to_string(index);
}

// Uses the first camera even when a test has added more, so a point seen through another camera
// needs that camera's own conversion.
Vec2 InputWorld::ScreenOf(Vec3 world) const { return camera->WorldToScreenPoint(world); }

} // namespace InputTesting
