#include "gameplay/UI_Keyboard.h"

void UI_Keyboard::Init(std::int32_t, const std::vector<std::string>&, const std::vector<std::string>&, const std::string&) {}
void UI_Keyboard::Active() {}
void UI_Keyboard::Deactive() {}
void UI_Keyboard::OnDeactievAnimationEnd() {}
void UI_Keyboard::OnClickKeyButton(const std::string&) {}
void UI_Keyboard::OnRemoveClick() {}
void UI_Keyboard::OnClickLamp() {}
void UI_Keyboard::OnClickBomb() {}
void UI_Keyboard::OnCheatClick() {}
void UI_Keyboard::CheckWord() {}
void UI_Keyboard::WrongWord() {}
void UI_Keyboard::_doWrongWord() {}
void UI_Keyboard::Refresh() {}
void UI_Keyboard::RefreshViewKeys() {}
void UI_Keyboard::SetButtonsActivity(bool) {}
void UI_Keyboard::AnalyseWordLampPurchased() {}
void UI_Keyboard::AnalyseWordBombPurchased() {}
bool UI_Keyboard::isInBombLetter(const std::string&) const { return false; }
void UI_Keyboard::CheckLampButton() {}
void UI_Keyboard::CheckBombButton() {}
void UI_Keyboard::Awake() {}
void UI_Keyboard::Update() {}
void UI_Keyboard::PlayClickSound() const {}
void UI_Keyboard::SolveNow() {}
void UI_Keyboard::ClearBuilt() {}
