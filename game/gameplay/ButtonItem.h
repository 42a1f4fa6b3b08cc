#pragma once
// A room button: a sound button plays its clip (red while it plays, green when idle; a second press
// stops it), a sprite button flashes an object for a while. Both act on the press of their touch pad.
#include <memory>

#include "engine/Object.h"

namespace engine {
class AudioSource;
class Sprite;
class SpriteRenderer;
}
class TouchPad;

class ButtonItem : public engine::Component {
public:
    enum class ButtonType : std::int32_t { AudioPlayer = 0, ActiveSprite = 1 };

    // ---- Configured by the room
    engine::Ref<::TouchPad> TouchPad;
    engine::Ref<engine::GameObject> MyTransform;
    engine::Ref<engine::AudioSource> AudioiSource;     // holds the button's clip
    engine::Ref<engine::SpriteRenderer> ButtonSprite;  // shows GreenSprite or RedSprite
    std::shared_ptr<engine::Sprite> GreenSprite;       // idle
    std::shared_ptr<engine::Sprite> RedSprite;         // playing
    float ActiveSpriteTime = 1;                        // seconds a flash lasts
    engine::Ref<engine::GameObject> ActiveSpriteObj;   // flashed by a sprite button
    ButtonType Type = ButtonType::AudioPlayer;

    // ---- Runtime
    // The wait for the end of a sound button's clip; empty while idle.
    engine::RoutineHandle waitForCorotine;

protected:
    void Start() override;
    // Routines stop with the component: what they would have undone is undone here.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ToggleSound();
    void Flash();
    engine::Routine WaitForClip(float seconds);
    engine::Routine HideFlashAfter(float seconds);
    void ShowSprite(const std::shared_ptr<engine::Sprite>& sprite);

    int _touchId = 0;
};
