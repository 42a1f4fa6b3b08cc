#include "core/BlackPage.h"

#include "engine/Animator.h"
#include "engine/Display.h"

std::shared_ptr<const engine::AnimatorController> BlackPage::FadeController() {
    using namespace engine;
    auto fade = [](float from, float to) {
        return AnimationTrack{TrackProperty::Alpha, "", {{0, {from, 0, 0}, AnimationEase::InOut}, {FadeSeconds, {to, 0, 0}}}};
    };
    auto hold = [](float alpha) { return AnimationTrack{TrackProperty::Alpha, "", {{0, {alpha, 0, 0}}}}; };
    auto controller = std::make_shared<AnimatorController>();
    controller->Name = "BlackPage";
    controller->Parameters = {{"Show", AnimatorParameterType::Bool, 0}};
    controller->States = {
        {"Hidden", 0, false, {hold(0)}, {}},
        {"FadeIn", FadeSeconds, false, {fade(0, 1)}, {{FadeSeconds, "OnShowAnimationEnd"}}},
        {"Black", 0, false, {hold(1)}, {}},
        {"FadeOut", FadeSeconds, false, {fade(1, 0)}, {{FadeSeconds, "OnHideAnimationEnd"}}},
    };
    controller->DefaultState = "Hidden";
    const AnimatorCondition show{"Show", AnimatorConditionMode::If, 0};
    const AnimatorCondition hide{"Show", AnimatorConditionMode::IfNot, 0};
    controller->Transitions = {
        {"Hidden", "FadeIn", {show}, std::nullopt},
        {"FadeIn", "Black", {}, 1.0f},
        {"FadeIn", "FadeOut", {hide}, std::nullopt},
        {"Black", "FadeOut", {hide}, std::nullopt},
        {"FadeOut", "Hidden", {}, 1.0f},
        {"FadeOut", "FadeIn", {show}, std::nullopt},
    };
    return controller;
}

void BlackPage::Awake() {
    AddMessageHandler("OnAnimationShowEnd", [this] { OnAnimationShowEnd(); });
    AddMessageHandler("OnAnimationHideEnd", [this] { OnAnimationHideEnd(); });
}

void BlackPage::Show(std::function<void()> end) {
    _hideWhenDrawn = false;
    if (BlackObject) BlackObject->SetActive(true);
    // Shown again before the way back to clear began (a film skipped in its first frames): the screen
    // is black already and no fade is left to end and say so.
    const bool black = MyAnimator && (MyAnimator->IsInState("Black") ||
                                      (MyAnimator->IsInState("FadeIn") && MyAnimator->NormalizedTime() >= 1));
    if (MyAnimator) MyAnimator->SetBool("Show", true);
    _showAnimation = std::move(end);
    if (black) OnAnimationShowEnd();
}

void BlackPage::Hide(std::function<void()> end) {
    _hideAnimation = std::move(end);
    _hideWhenDrawn = true;
    const engine::Display* display = engine::Display::Current();
    _hideAskedAtFrame = display ? display->FrameNumber() : 0;
    Update();
}

void BlackPage::Update() {
    // A new scene's sprites are rasterized a frame's share at a time: it fades in once all are drawn.
    if (!_hideWhenDrawn) return;
    const engine::Display* display = engine::Display::Current();
    if (display && (display->FrameNumber() <= _hideAskedAtFrame || display->SpritesWaiting())) return;
    _hideWhenDrawn = false;
    if (MyAnimator) MyAnimator->SetBool("Show", false);
}

bool BlackPage::IsBlack() const { return MyAnimator && MyAnimator->GetBool("Show"); }

// The callbacks are copied before the call: one may start the next fade and replace itself.
void BlackPage::OnAnimationShowEnd() {
    if (auto callback = _showAnimation) callback();
}

void BlackPage::OnAnimationHideEnd() {
    if (auto callback = _hideAnimation) callback();
    if (BlackObject) BlackObject->SetActive(false);
}
