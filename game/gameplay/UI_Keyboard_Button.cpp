/*
 * Passes a press on the key to its keyboard as a letter, and keeps a removed key out of play.
 * Remove sets isRemoved and nothing here clears it; SetButtonActivity and OnEnable both read it,
 * so neither enabling the keys again nor showing the object brings the key back.
 */
#include "gameplay/UI_Keyboard_Button.h"

#include "gameplay/UI_Keyboard.h"
#include "gameplay/UI_KeyboardText.h"

void UI_Keyboard_Button::Awake() {
    if (!MyButton) MyButton = Owner().GetComponent<engine::Button>();
    // The handler captures this, so the id is kept for OnDestroy to unhook it before the key is
    // gone.
    if (MyButton) _clickId = MyButton->OnClick.Add([this] { OnClick(); });
}

void UI_Keyboard_Button::OnEnable() {
    // The animator started over in its default state when the key was shown again.
    if (isRemoved && MyAnimator) {
        MyAnimator->SetBool("Remove", true);
        MyAnimator->Play("Key_Remove");
    }
}

void UI_Keyboard_Button::OnDestroy() {
    if (MyButton) MyButton->OnClick.Remove(_clickId);
}

void UI_Keyboard_Button::Init(const std::string& letter, engine::GameObject& parent) {
    if (Owner().Parent() != &parent) Owner().SetParent(&parent);
    Owner().LocalScale = {1, 1, 1};
    MyLetter = letter;
    if (MyText) MyText->SetText(KeyboardText::ForDisplay(letter));
}

void UI_Keyboard_Button::OnClick() {
    if (MyAnimator) MyAnimator->SetTrigger("Click");
    if (KeyBoard) KeyBoard->OnClickKeyButton(MyLetter);
}

void UI_Keyboard_Button::SetButtonActivity(bool active) {
    if (MyButton) MyButton->Interactable = active && !isRemoved;
}

void UI_Keyboard_Button::Remove() {
    isRemoved = true;
    if (MyAnimator) MyAnimator->SetBool("Remove", true);
    if (MyButton) MyButton->Interactable = false;
}
