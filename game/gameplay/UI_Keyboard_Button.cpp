#include "gameplay/UI_Keyboard_Button.h"

void UI_Keyboard_Button::Init(const std::string&, engine::GameObject&) {}
void UI_Keyboard_Button::OnClick() {}
void UI_Keyboard_Button::SetButtonActivity(bool) {}
void UI_Keyboard_Button::Remove() {}
void UI_Keyboard_Button::Awake() {}
void UI_Keyboard_Button::OnEnable() {}
void UI_Keyboard_Button::OnDestroy() {}
