#pragma once
// One letter key of the answer keyboard. Its animator has the trigger "Click", the bool "Remove" and
// the state "Key_Remove" (the key gone: invisible and unpressable). A removed key that becomes active
// again jumps straight to "Key_Remove", since the animator starts over whenever its object is shown.
#include <string>

#include "engine/Animator.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class UI_Keyboard;

class UI_Keyboard_Button : public engine::Component {
public:
    engine::Ref<engine::Text> MyText;
    engine::Ref<engine::RectTransform> MyRect;
    engine::Ref<UI_Keyboard> KeyBoard;
    std::string MyLetter;
    engine::Ref<engine::Animator> MyAnimator;
    engine::Ref<engine::Button> MyButton;
    bool isRemoved = false;

    // Parents the key under parent at scale 1 and shows letter.
    void Init(const std::string& letter, engine::GameObject& parent);
    // Bound to MyButton: "Click", then the keyboard types the letter.
    void OnClick();
    // A removed key stays unpressable.
    void SetButtonActivity(bool active);
    void Remove();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    int _clickId = 0;
};
