#pragma once
// Follows one touch on a touchable object from its press and reports its life as Start, Hold and
// Cancel. Cancel is the click of room objects: it comes whether the finger was lifted on the object or
// slid off it. There is no time or distance threshold: a tap and a long press differ only in their
// Hold results.
//
// Sits beside a UiObject and is gated on the gameplay manager: nothing is reported while the game is
// frozen, nor while in-game touching is off unless InGameManualDisable is set, nor with no gameplay
// manager at all (pads live in the gameplay scene only).
#include <cstdint>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"

class UiObject;

class TouchPad : public engine::Component {
public:
    enum class TouchState : std::int32_t {
        Start = 0,   // the object was pressed
        Hold = 1,    // the followed touch is held or moving over the object
        Cancel = 2,  // the followed touch was released over the object, slid off it, or was cancelled
    };

    // (touch index, state, world position of the hit)
    engine::Event<int, TouchState, engine::Vec3> OnTocuhResult;

    // Keeps reporting while in-game touching is off; a freeze still silences it.
    bool InGameManualDisable = false;

    engine::Ref<UiObject> ui;  // found at Start, on the same object

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Send(int index, TouchState state, engine::Vec3 pos);

    int _index = 0;  // the touch followed since the last press: a later press always takes over
    int _downId = 0, _holdId = 0, _upId = 0, _cancelId = 0;
};
