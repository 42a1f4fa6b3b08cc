#pragma once
// The game's own hit testing of room objects. Each frame it casts rays through the input cameras,
// for every touch on a touch device or for the primary mouse button elsewhere, and raises
// OnMouseOrTouchEvent for every collider along each ray: there is no nearest-first choice and no
// blocking. What keeps objects behind a page from reacting is the active group set: objects outside
// it have their colliders disabled, so the rays pass through them.
//
// A phone has the touch path only. Elsewhere the mouse path runs every frame, and the touch path too
// while the input device reports touch support (a touchscreen laptop has both).
#include <cstdint>
#include <vector>

#include "engine/Event.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "input/MouseOrTouchEvent.h"
#include "input/UiGroups.h"

class InputManager : public engine::Component {
public:
    // The live manager; null before one has woken.
    static InputManager* Instance() { return _reference.Get(); }

    // The groups whose objects can be hit; {General} until a gameplay scene sets its own. Class-wide:
    // it outlives scenes.
    static std::vector<UiGroups> ActiveUI_Groups;
    // Stores grpsArr as the active set and tells every touchable object.
    static void SetActiveUIGroups(std::vector<UiGroups> grpsArr);
    static engine::Event<const std::vector<UiGroups>&> OnUIGroupChangeEvent;

    // (the collider hit, the reused record: valid only during the call)
    static engine::Event<const engine::BoxCollider*, const MouseOrTouchEvent&> OnMouseOrTouchEvent;

    // Rays are cast through these, in order; empty (nothing is tested) until the gameplay scene sets
    // them.
    static std::vector<engine::Ref<engine::Camera>> InputCamerasArr;

    // Layer bits (1 << layer) of the colliders that can be hit; every layer until set.
    std::uint32_t UI_Layers = ~0u;

    // Switches the per-frame work on and off.
    void SetActive(bool state) { SetEnabled(state); }

protected:
    void Awake() override;
    void Update() override;

private:
    void TouchCheck(const std::vector<engine::RaycastHit>& hits, int index);
    void MouseCheck(const engine::Camera& camera, const engine::Input& input);

    bool _isPhoneDevice = false;
    std::vector<engine::Touch> _touchesArr;
    engine::Ray _ray;
    engine::TouchPhase _touchPhase = engine::TouchPhase::Began;
    std::vector<engine::RaycastHit> _hitsInfo;
    MouseOrTouchEvent _mouseOrTouchEvent;

    static engine::Ref<InputManager> _reference;
};
