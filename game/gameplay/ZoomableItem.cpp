/*
 * Moves a room object between its resting place and an enlarged one at the world origin. Start
 * records the resting values and subscribes to the touch pad; GoBig and GoSmall switch
 * CurrentState at once and pass the movement to GoLerp, which sets the end points that Update then
 * interpolates between. Work that must wait for arrival travels in LerpOnEnd. A falling item
 * bypasses all this: touches enable its animator and the animation's closing event disables it
 * again.
 */
#include "gameplay/ZoomableItem.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Graphics.h"
#include "gameplay/GamePlayManager.h"
#include "input/TouchPad.h"
#include "util/MathHelper.h"

void ZoomableItem::Awake() {
    // The string must match the event name written in FallController, or the animator would never
    // be disabled after a fall.
    AddMessageHandler("OnEndAnimationFalling", [this] { OnEndAnimationFalling(); });
}

void ZoomableItem::Start() {
    MySpriteRenderer = Owner().GetComponent<engine::SpriteRenderer>();
    if (MySpriteRenderer) MySpriteRenderer->SetEnabled(true);
    if (PreviewObject) PreviewObject->SetActive(false);
    if (MyTransform) {
        // Home is read once, here: GoSmall returns to these values even if something else has
        // moved the object since.
        startPos = MyTransform->Position();
        startScale = MyTransform->LocalScale;
    }
    if (TouchPad)
        _touchId = TouchPad->OnTocuhResult.Add([this](int, ::TouchPad::TouchState state, engine::Vec3) {
            // Tested before the touch state, so Start, Hold and Cancel results all enable the
            // animator and none of them can zoom the item.
            if (isFalling) {
                if (MyAnimator) MyAnimator->SetEnabled(true);
                return;
            }
            if (state == ::TouchPad::TouchState::Cancel && CurrentState == State::Small) GoBig({});
        });
}

void ZoomableItem::OnDestroy() {
    // The handler captures this, so it must not stay subscribed on a pad that outlives the item.
    if (TouchPad) TouchPad->OnTocuhResult.Remove(_touchId);
}

void ZoomableItem::GoBig(std::function<void()> onEnd) {
    if (CurrentState == State::Big) return;
    // Set at take-off, not on arrival: a second GoBig during the flight returns above, and its
    // onEnd is never run.
    CurrentState = State::Big;
    if (GamePlayManager* manager = GamePlayManager::Instance()) manager->OnLevelItemGoBig(this);
    // The book and the preview wait for arrival. If GoSmall interrupts the flight, GoLerp replaces
    // this callback and neither appears.
    GoLerp(State::Big, [this, onEnd = std::move(onEnd)] {
        if (IsBook)
            if (GamePlayManager* manager = GamePlayManager::Instance()) manager->ShowBook(BookText);
        if (PreviewObject) {
            if (MySpriteRenderer) MySpriteRenderer->SetEnabled(false);
            PreviewObject->SetActive(true);
        }
        if (onEnd) onEnd();
    });
}

void ZoomableItem::GoSmall(std::function<void()> onEnd) {
    if (CurrentState == State::Small) return;
    // Swapped back before the movement starts, so the sprite is what is seen shrinking.
    if (PreviewObject) {
        if (MySpriteRenderer) MySpriteRenderer->SetEnabled(true);
        PreviewObject->SetActive(false);
    }
    CurrentState = State::Small;
    GoLerp(State::Small, std::move(onEnd));
}

void ZoomableItem::GoLerp(State state, std::function<void()> onEnd) {
    LerpOnEnd = std::move(onEnd);
    lerpT = 0;
    lerpDu = LerpSeconds;
    if (MyTransform) {
        // Starting from the current values keeps an interrupted movement from jumping; the new one
        // still takes the full LerpSeconds.
        lerpStartPos = MyTransform->Position();
        lerpStartScale = MyTransform->LocalScale;
    }
    if (state == State::Small) {
        lerpTargetPos = startPos;
        lerpTargetScale = startScale;
    } else {
        lerpTargetPos = {0, 0, 0};
        lerpTargetScale = {BigSize, BigSize, BigSize};
    }
    isLerp = true;
}

void ZoomableItem::Update() {
    if (!isLerp) return;
    lerpT += GetWorld().Time().DeltaTime;
    LerpF = MathHelper::GetEaseFlow(lerpT / lerpDu, VeskEaseMode::CubicInOut);
    if (LerpF >= 1) {
        // Cleared before the callback runs: a movement started by the callback sets it again, and
        // clearing it afterwards would stop that movement at once.
        isLerp = false;
        if (MyTransform) {
            MyTransform->SetPosition(lerpTargetPos);
            MyTransform->LocalScale = lerpTargetScale;
        }
        // Copied first: the callback may start the next movement and replace it.
        if (auto onEnd = LerpOnEnd) onEnd();
        return;
    }
    const float f = std::clamp(LerpF, 0.0f, 1.0f);
    if (MyTransform) {
        MyTransform->SetPosition(lerpStartPos + (lerpTargetPos - lerpStartPos) * f);
        // For example, from scale 1 to a BigSize of 2, an f of 0.5 gives 1 + (2 - 1) * 0.5 = 1.5.
        MyTransform->LocalScale = lerpStartScale + (lerpTargetScale - lerpStartScale) * f;
    }
}

void ZoomableItem::OnEndAnimationFalling() {
    if (MyAnimator) MyAnimator->SetEnabled(false);
}

std::shared_ptr<const engine::AnimatorController> ZoomableItem::FallController() {
    using namespace engine;
    // The last key brings the offset back to zero at 0.6 s, the same moment the event fires, so
    // the item is home when its animator is switched off.
    auto controller = std::make_shared<AnimatorController>();
    controller->Name = "ZoomableItemFall";
    // World units: a short drop, a small bounce and back home, as if knocked off its place.
    controller->States = {{"Fall",
                           0.6f,
                           false,
                           {{TrackProperty::Offset,
                             "",
                             {{0, {0, 0, 0}, AnimationEase::In},
                              {0.25f, {0, -0.4f, 0}, AnimationEase::Out},
                              {0.4f, {0, -0.25f, 0}, AnimationEase::In},
                              {0.5f, {0, -0.4f, 0}, AnimationEase::InOut},
                              {0.6f, {0, 0, 0}}}}},
                           {{0.6f, "OnEndAnimationFalling"}}}};
    return controller;
}
