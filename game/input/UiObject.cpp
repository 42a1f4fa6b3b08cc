/*
 * Connects one collider to the input manager's static events. Group changes decide whether the
 * object listens at all; while it does, OnMouseOrTouch sorts each hit into a typed event and
 * starts CancelCheck, which looks one frame later for a touch that vanished. _cancel and
 * _cancelEvent are the state shared by those two.
 */
#include "input/UiObject.h"

#include <algorithm>

#include "engine/Log.h"
#include "input/InputManager.h"

void UiObject::Awake() {
    _collider = Owner().GetComponent<engine::BoxCollider>();
    if (!_collider) {
        engine::Log::Error("UiObject on " + Owner().Path() + " has no BoxCollider; nothing can touch it");
        return;
    }
    // Hittable only once its group has been found active.
    _collider->SetEnabled(false);
}

void UiObject::OnEnable() {
    _groupHandlerId = InputManager::OnUIGroupChangeEvent.Add(
        [this](const std::vector<UiGroups>& grpsArr) { OnUIGroupChange(grpsArr); });
    // The event reports changes only, so the set already in force has to be applied by hand.
    OnUIGroupChange(InputManager::ActiveUI_Groups);
}

void UiObject::OnDisable() {
    InputManager::OnUIGroupChangeEvent.Remove(_groupHandlerId);
    StopListening();
    // Disabling stops the pending checks; a flag left set by one of them would invert every later check.
    _cancel = false;
}

void UiObject::StopListening() {
    if (_collider) _collider->SetEnabled(false);
    InputManager::OnMouseOrTouchEvent.Remove(_hitHandlerId);
    _hitHandlerId = 0;
}

void UiObject::OnUIGroupChange(const std::vector<UiGroups>& grpsArr) {
    // Starting from the stopped state lets a set that still holds this group replace the
    // subscription instead of adding a second one.
    StopListening();
    // Listens once however often its group is listed: a second subscription would deliver every hit
    // twice and break the cancel check's parity.
    if (std::find(grpsArr.begin(), grpsArr.end(), MyUI_Group) == grpsArr.end()) return;
    if (_collider) _collider->SetEnabled(true);
    _hitHandlerId = InputManager::OnMouseOrTouchEvent.Add(
        [this](const engine::BoxCollider* collider, const MouseOrTouchEvent& event) { OnMouseOrTouch(collider, event); });
}

void UiObject::OnMouseOrTouch(const engine::BoxCollider* collider, const MouseOrTouchEvent& event) {
    // Every listening object receives the hits on all colliders, so each picks out its own.
    if (!collider || collider != _collider.Get()) return;
    switch (event.type) {
    case MouseOrTouchType::TouchingOrHold: OnTouchingOrHoldEvent.Raise(event.pos, event.mouseOrTouchIndex); break;
    case MouseOrTouchType::DetouchOrMouseUp: OnDetouchOrMouseUpEvent.Raise(event.pos, event.mouseOrTouchIndex); break;
    case MouseOrTouchType::TouchOrMouseDown: OnTouchOrMouseDownEvent.Raise(event.pos, event.mouseOrTouchIndex); break;
    default: break;
    }
    OnTouchOrMouseEvent.Raise(event);

    _cancel = !_cancel;
    // Copied because the manager overwrites its record, while the check reads this a frame later.
    _cancelEvent = event;
    if (IsActiveAndEnabled()) StartRoutine(CancelCheck());
}

engine::Routine UiObject::CancelCheck() {
    // Relies on a frame's hits arriving before the check resumes. A hit in frame 1 sets the flag;
    // a hit in frame 2 clears it, so the first check finds nothing and sets it again; with no hit
    // in frame 3, the second check finds it set and raises the cancel.
    co_await engine::NextFrame{};
    bool wasHeld = _cancelEvent.type == MouseOrTouchType::TouchOrMouseDown ||
                   _cancelEvent.type == MouseOrTouchType::TouchingOrHold;
    // A release also leaves the flag set, but its type is not a held one, so no cancel follows it.
    if (_cancel && wasHeld) {
        _cancelEvent.type = MouseOrTouchType::Cancel;
        OnCancelEvent.Raise(_cancelEvent.pos, _cancelEvent.mouseOrTouchIndex);
        OnTouchOrMouseEvent.Raise(_cancelEvent);
    }
    _cancel = !_cancel;
}
