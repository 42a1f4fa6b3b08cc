/*
 * Sends each press on the button's touch pad to ToggleSound or Flash, depending on Type.
 * ToggleSound treats waitForCorotine as its playing flag: set means a press stops the sound, empty
 * means a press starts it. WaitForClip empties it when the clip's time is up, and OnDisable does
 * so if the component is switched off first.
 */
#include "gameplay/ButtonItem.h"

#include "engine/Audio.h"
#include "engine/Graphics.h"
#include "input/TouchPad.h"

void ButtonItem::Start() {
    if (TouchPad)
        _touchId = TouchPad->OnTocuhResult.Add([this](int, ::TouchPad::TouchState state, engine::Vec3) {
            if (state != ::TouchPad::TouchState::Start) return;
            if (Type == ButtonType::ActiveSprite)
                Flash();
            else
                ToggleSound();
        });
    if (Type == ButtonType::ActiveSprite) {
        if (ActiveSpriteObj) ActiveSpriteObj->SetActive(false);
    } else {
        ShowSprite(GreenSprite);
    }
}

void ButtonItem::OnDisable() {
    if (waitForCorotine) {
        // A handle left set would make the first press after enabling stop a sound instead of
        // starting one.
        waitForCorotine = {};
        ShowSprite(GreenSprite);
    }
    if (Type == ButtonType::ActiveSprite && ActiveSpriteObj) ActiveSpriteObj->SetActive(false);
}

void ButtonItem::OnDestroy() {
    if (TouchPad) TouchPad->OnTocuhResult.Remove(_touchId);
}

void ButtonItem::ToggleSound() {
    if (waitForCorotine) {
        // If the old wait ran on, it would turn the button green in the middle of the next
        // playback and empty that playback's handle.
        StopRoutine(waitForCorotine);
        waitForCorotine = {};
        if (AudioiSource) AudioiSource->Stop();
        ShowSprite(GreenSprite);
        return;
    }
    ShowSprite(RedSprite);
    float seconds = 0;
    if (AudioiSource) {
        AudioiSource->Play();
        if (AudioiSource->Clip) seconds = AudioiSource->Clip->Length();
    }
    waitForCorotine = StartRoutine(WaitForClip(seconds));
}

engine::Routine ButtonItem::WaitForClip(float seconds) {
    co_await engine::WaitSeconds{seconds};
    ShowSprite(GreenSprite);
    waitForCorotine = {};
}

void ButtonItem::Flash() {
    // A press during a flash is ignored, so the hiding time counts from the first press.
    if (!ActiveSpriteObj || ActiveSpriteObj->ActiveSelf()) return;
    ActiveSpriteObj->SetActive(true);
    StartRoutine(HideFlashAfter(ActiveSpriteTime));
}

engine::Routine ButtonItem::HideFlashAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    if (ActiveSpriteObj) ActiveSpriteObj->SetActive(false);
}

void ButtonItem::ShowSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (ButtonSprite) ButtonSprite->Sprite = sprite;
}
