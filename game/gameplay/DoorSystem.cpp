/*
 * Keeps the door's open or closed state and answers taps on it. ChangeDoorState sets the sprite
 * and CanTouch together, and the pad listener asks for the lock reaction only while CanTouch is
 * true.
 */
#include "gameplay/DoorSystem.h"

#include "engine/Animator.h"
#include "engine/Graphics.h"
#include "gameplay/DoorSounds.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/GameUIManager.h"
#include "input/TouchPad.h"

void DoorSystem::Start() {
    canShowLockDoor = true;
    ChangeDoorState(false);
    if (MyTouchPad)
        _touchId = MyTouchPad->OnTocuhResult.Add([this](int, TouchPad::TouchState state, engine::Vec3) {
            if (state == TouchPad::TouchState::Cancel && CanTouch) ShowLockReaction();
        });
}

void DoorSystem::OnDestroy() {
    if (MyTouchPad) MyTouchPad->OnTocuhResult.Remove(_touchId);
}

void DoorSystem::ChangeDoorState(bool open) {
    if (open) {
        if (IsCustomAnimator && CostumAniamtor) CostumAniamtor->SetTrigger("Open");
        if (DoorSpriteRenderer) DoorSpriteRenderer->Sprite = DoorOpenSprite;
        CanTouch = false;
    } else {
        if (DoorSpriteRenderer) DoorSpriteRenderer->Sprite = DoorCloseSprite;
        CanTouch = true;
    }
}

void DoorSystem::ShowLockReaction() {
    if (!canShowLockDoor) return;
    GamePlayManager* manager = GamePlayManager::Instance();
    if (manager && manager->DoorSoudns) manager->DoorSoudns->PlayLock();
    // Lowered here and raised again by the timer below: after a reaction at 0 s, a tap at 1.0 s
    // does nothing and one at 1.5 s gets a new reaction.
    canShowLockDoor = false;
    if (manager && manager->UiManager) manager->UiManager->ShowDoorAlert();
    if (DoorAnimator) DoorAnimator->SetTrigger("Shake");
    Invoke(LockReactionSeconds, [this] { canShowLockDoor = true; });
}
