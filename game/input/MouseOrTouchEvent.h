#pragma once
// What one hit of a touch or a mouse press on a touchable object carries.
#include <cstdint>

#include "engine/Math.h"

enum class MouseOrTouchType : std::int32_t {
    None = 0,              // no event this frame
    TouchOrMouseDown = 1,  // a touch began, or the mouse button went down, over the object
    DetouchOrMouseUp = 2,  // a touch ended or the system cancelled it, or the mouse button went up
    TouchingOrHold = 3,    // a touch moved or stayed, or the mouse button is held
    Cancel = 4,            // made by UiObject only: a touch that was down or held reached it no more
};

// The input manager reuses one record for every hit it reports and each UiObject keeps its own copy
// of the last one it saw: a receiver copies what it needs and never keeps the reference.
struct MouseOrTouchEvent {
    MouseOrTouchType type = MouseOrTouchType::None;
    engine::Vec3 pos;           // world position of the hit point on the collider
    int mouseOrTouchIndex = 0;  // the touch's index in this frame's list of touches; 0 for the mouse
};
