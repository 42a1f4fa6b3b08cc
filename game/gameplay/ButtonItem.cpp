#include "gameplay/ButtonItem.h"

void ButtonItem::Start() {}
void ButtonItem::OnDestroy() {}
void ButtonItem::ToggleSound() {}
void ButtonItem::Flash() {}
engine::Routine ButtonItem::WaitForClip(float) { co_return; }
engine::Routine ButtonItem::HideFlashAfter(float) { co_return; }
void ButtonItem::ShowSprite(const std::shared_ptr<engine::Sprite>&) {}
