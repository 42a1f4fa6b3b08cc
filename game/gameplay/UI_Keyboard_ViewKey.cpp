#include "gameplay/UI_Keyboard_ViewKey.h"

void UI_Keyboard_ViewKey::Init(engine::GameObject&, const std::string&) {}
void UI_Keyboard_ViewKey::ShowLetter(const std::string&, bool) {}
void UI_Keyboard_ViewKey::WrongWord() {}
void UI_Keyboard_ViewKey::SetTurn(bool) {}
void UI_Keyboard_ViewKey::SetActiveHint() {}
