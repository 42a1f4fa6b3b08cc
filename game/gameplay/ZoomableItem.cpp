#include "gameplay/ZoomableItem.h"

#include "engine/Animator.h"

void ZoomableItem::Awake() {}
void ZoomableItem::Start() {}
void ZoomableItem::Update() {}
void ZoomableItem::OnDestroy() {}
void ZoomableItem::GoBig(std::function<void()>) {}
void ZoomableItem::GoSmall(std::function<void()>) {}
void ZoomableItem::GoLerp(State, std::function<void()>) {}
void ZoomableItem::OnEndAnimationFalling() {}
std::shared_ptr<const engine::AnimatorController> ZoomableItem::FallController() { return nullptr; }
