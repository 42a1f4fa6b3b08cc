#include "gameplay/InGameKeyboard.h"

void InGameKeyboard::Start() {}
void InGameKeyboard::OnDestroy() {}
void InGameKeyboard::OnTouch(TouchPad::TouchState) {}
