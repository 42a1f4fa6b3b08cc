/*
 * Polls the input device once per frame and publishes what the pointer rays meet. Update casts a
 * ray for each touch and camera and passes the hits to TouchCheck, while MouseCheck casts its own;
 * both fill the one shared record and raise it hit by hit. The events, cameras and active groups
 * are static, so listeners can subscribe without a live manager. UiObject answers group changes by
 * switching its collider, which in turn decides what the next rays can hit.
 */
#include "input/InputManager.h"

#include <limits>

#include "console/DebugConsole.h"

engine::Ref<InputManager> InputManager::_reference;
std::vector<UiGroups> InputManager::ActiveUI_Groups{UiGroups::General};
engine::Event<const std::vector<UiGroups>&> InputManager::OnUIGroupChangeEvent;
engine::Event<const engine::BoxCollider*, const MouseOrTouchEvent&> InputManager::OnMouseOrTouchEvent;
std::vector<engine::Ref<engine::Camera>> InputManager::InputCamerasArr;

namespace {

// No collider is left out for being too far away.
constexpr float Unlimited = std::numeric_limits<float>::infinity();

MouseOrTouchType TypeOf(engine::TouchPhase phase) {
    switch (phase) {
    case engine::TouchPhase::Began: return MouseOrTouchType::TouchOrMouseDown;
    case engine::TouchPhase::Moved:
    // A motionless finger must still count as a hold in every frame, because UiObject takes a
    // frame without a hit as the touch having left.
    case engine::TouchPhase::Stationary: return MouseOrTouchType::TouchingOrHold;
    case engine::TouchPhase::Ended:
    // A touch cancelled by the system looks like an ordinary release to every receiver.
    case engine::TouchPhase::Canceled: return MouseOrTouchType::DetouchOrMouseUp;
    }
    return MouseOrTouchType::None;
}

} // namespace

void InputManager::SetActiveUIGroups(std::vector<UiGroups> grpsArr) {
    // Stored before the event is raised, so a handler that reads ActiveUI_Groups sees the new set.
    // Objects enabled later get no event and read the stored set instead.
    ActiveUI_Groups = std::move(grpsArr);
    OnUIGroupChangeEvent.Raise(ActiveUI_Groups);
}

void InputManager::Awake() {
    _reference = this;
#ifdef __ANDROID__
    _isPhoneDevice = true;
#endif
}

void InputManager::Update() {
    // Stopping here also withholds holds and releases, so an object that was being pressed gets a
    // cancel from its own UiObject check.
    if (InputCamerasArr.empty() || DebugConsole::IsOpen()) return;
    const engine::Input* input = engine::Input::Current();
    if (!input) return;

    // A desktop with a touchscreen has both: a finger through the touch path, the mouse through the
    // mouse path (the backend drops the mouse events it makes up from a finger).
    if (!_isPhoneDevice) {
        for (const auto& camera : InputCamerasArr)
            if (camera) MouseCheck(*camera, *input);
    }
    if (!input->TouchSupported()) return;
    _touchesArr.clear();
    // The position in this list becomes mouseOrTouchIndex, so it is valid for this frame's list
    // and is not a lasting finger id.
    for (int i = 0; i < input->TouchCount(); ++i) _touchesArr.push_back(input->GetTouch(i));
    for (int index = 0; index < static_cast<int>(_touchesArr.size()); ++index) {
        const engine::Vec2 screen = _touchesArr[index].Position;
        for (const auto& camera : InputCamerasArr) {
            if (!camera) continue;
            _ray = camera->ScreenPointToRay(screen);
            TouchCheck(engine::Physics::RayCastAll(_ray, Unlimited, UI_Layers), index);
        }
    }
}

void InputManager::TouchCheck(const std::vector<engine::RaycastHit>& hits, int index) {
    if (OnMouseOrTouchEvent.IsEmpty()) return;
    for (const engine::RaycastHit& hit : hits) {
        _touchPhase = _touchesArr[index].Phase;
        _mouseOrTouchEvent.type = TypeOf(_touchPhase);
        if (_mouseOrTouchEvent.type == MouseOrTouchType::None) continue;
        _mouseOrTouchEvent.pos = hit.Point;
        _mouseOrTouchEvent.mouseOrTouchIndex = index;
        OnMouseOrTouchEvent.Raise(hit.Collider, _mouseOrTouchEvent);
    }
}

void InputManager::MouseCheck(const engine::Camera& camera, const engine::Input& input) {
    if (OnMouseOrTouchEvent.IsEmpty()) return;
    MouseOrTouchType type = MouseOrTouchType::None;
    // The order matters: if the button counts as both pressed and held in the same frame, the
    // press must win, or receivers would never see a down event.
    if (input.GetMouseButtonDown(0)) type = MouseOrTouchType::TouchOrMouseDown;
    else if (input.GetMouseButton(0)) type = MouseOrTouchType::TouchingOrHold;
    else if (input.GetMouseButtonUp(0)) type = MouseOrTouchType::DetouchOrMouseUp;
    _mouseOrTouchEvent.type = type;
    // An idle mouse ends here, before the ray cast is paid for.
    if (type == MouseOrTouchType::None) return;

    _ray = camera.ScreenPointToRay(input.MousePosition());
    _hitsInfo = engine::Physics::RayCastAll(_ray, Unlimited, UI_Layers);
    _mouseOrTouchEvent.mouseOrTouchIndex = 0;
    for (const engine::RaycastHit& hit : _hitsInfo) {
        _mouseOrTouchEvent.pos = hit.Point;
        OnMouseOrTouchEvent.Raise(hit.Collider, _mouseOrTouchEvent);
    }
}
