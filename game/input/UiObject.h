#pragma once
// The touchable part of an object: while its group is active it turns the input manager's hits on its
// own collider into down, held and up events, and adds a cancel when a touch that was down or held
// stops reaching it without a release. The object must also carry a BoxCollider.
//
// The cancel is found by a one-frame check started for every delivered hit, working on a parity flag:
// each hit inverts the flag and the check started a frame earlier inverts it back, so a check finds
// it set only when no hit came in the frame after its own. This counts on at most one hit per object
// per frame (one touch seen through one camera): two fingers on one object, or two input cameras that
// both see it, make the checks misfire.
#include <vector>

#include "engine/Event.h"
#include "engine/Graphics.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "input/MouseOrTouchEvent.h"
#include "input/UiGroups.h"

class UiObject : public engine::Component {
public:
    UiGroups MyUI_Group = UiGroups::General;

    // Every delivered hit, after its typed event, and every cancel; the record is valid only during
    // the call.
    engine::Event<const MouseOrTouchEvent&> OnTouchOrMouseEvent;
    // (world position of the hit, touch index; 0 for the mouse)
    engine::Event<engine::Vec3, int> OnTouchOrMouseDownEvent;
    engine::Event<engine::Vec3, int> OnDetouchOrMouseUpEvent;
    engine::Event<engine::Vec3, int> OnTouchingOrHoldEvent;
    engine::Event<engine::Vec3, int> OnCancelEvent;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUIGroupChange(const std::vector<UiGroups>& grpsArr);
    void OnMouseOrTouch(const engine::BoxCollider* collider, const MouseOrTouchEvent& event);
    void StopListening();
    engine::Routine CancelCheck();

    engine::Ref<engine::BoxCollider> _collider;
    bool _cancel = false;
    MouseOrTouchEvent _cancelEvent;  // a copy of the last hit delivered here
    int _groupHandlerId = 0;
    int _hitHandlerId = 0;  // 0 while not listening to hits
};
