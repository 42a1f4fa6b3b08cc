#pragma once
// One floating label of the coin board: the signed difference of a change, green for a gain and red
// for a loss. Activating its object plays the rising animation, whose end frees the label again.
#include <memory>

#include "engine/Animator.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ui.h"
#include "ui/Palette.h"

class UI_DiffrentCoin : public engine::Component {
public:
    engine::Ref<engine::Text> MyText;
    engine::Color Green = Palette::CoinGain;
    engine::Color Red = Palette::CoinLoss;

    void Active(int coinValue);
    // Called by the end event of the label's animation.
    void OnEndAniamtion();

    // The rise-and-fade of a label, ending with the event "OnEndAniamtion".
    static std::shared_ptr<const engine::AnimatorController> PopupController();

protected:
    void Awake() override;
    void Start() override;
};
