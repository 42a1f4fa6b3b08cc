#pragma once
// The keyboard object inside the room: the end of a touch on it opens the answer keyboard, unless the
// page is already open (IsActive false) or the game is frozen.
#include "engine/Object.h"
#include "input/TouchPad.h"

class InGameKeyboard : public engine::Component {
public:
    engine::Ref<TouchPad> MyTouchPad;  // the one on this object when left null
    bool IsActive = true;              // cleared by the gameplay manager while the page is open

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnTouch(TouchPad::TouchState state);
    int _touchId = 0;
};
