#pragma once
// One hint's box on the hint page: its text, its lock and unlock animation and its buy button.
// The animator carries the bool "IsOpen" (the resting state) and the trigger "Unlock" (the opening).
#include <string>

#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class HintBox : public engine::Component {
public:
    engine::Ref<engine::Text> HintText;
    engine::Ref<engine::Animator> MyAnimator;
    engine::Ref<engine::GameObject> PurchaseButtonObj;  // optional
    engine::Ref<engine::AudioSource> SwipeAudioSource;  // the unlock sound
    bool IsUnlock = false;

    // hintText in reading order; shown shaped, 20 characters a line.
    void Init(const std::string& hintText, bool isunlock);
    void Purchase();

protected:
    void OnEnable() override;
};
