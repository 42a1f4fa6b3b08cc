/*
 * Shows one coin change as a coloured label that hides itself. Active fills in the text and
 * switches the object on; the controller's closing event then reaches the handler added in Awake,
 * which switches it off.
 */
#include "economy/UI_DiffrentCoin.h"

#include "util/MathHelper.h"

void UI_DiffrentCoin::Awake() {
    AddMessageHandler("OnEndAniamtion", [this] { OnEndAniamtion(); });
}

void UI_DiffrentCoin::Start() { Owner().SetActive(false); }

void UI_DiffrentCoin::Active(int coinValue) {
    if (MyText) {
        // 1500 gives a green "+1,500"; zero counts with the losses and is red, without a plus.
        if (coinValue <= 0) {
            MyText->SetText(MathHelper::GetStringWithComma(coinValue));
            MyText->Color = Red;
        } else {
            MyText->SetText("+" + MathHelper::GetStringWithComma(coinValue));
            MyText->Color = Green;
        }
    }
    Owner().SetActive(true);
}

void UI_DiffrentCoin::OnEndAniamtion() { Owner().SetActive(false); }

std::shared_ptr<const engine::AnimatorController> UI_DiffrentCoin::PopupController() {
    using namespace engine;
    // Built on the first call and then shared by every caller, hence const.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorController c;
        c.Name = "CoinPopup";
        AnimatorState rise;
        rise.Name = "Rise";
        rise.Duration = 1.0f;
        // Canvas units: short enough to stop under the board, not on the count it explains.
        rise.Tracks.push_back({TrackProperty::Offset, "", {{0, {0, 0, 0}, AnimationEase::Out}, {1.0f, {0, 45, 0}}}});
        // Fully opaque until 0.6 s, then faded out by the end of the rise.
        rise.Tracks.push_back({TrackProperty::Alpha, "", {{0, {1, 0, 0}}, {0.6f, {1, 0, 0}, AnimationEase::In}, {1.0f, {0, 0, 0}}}});
        // The name must match the one handled in Awake, or the label would stay active.
        rise.Events.push_back({1.0f, "OnEndAniamtion"});
        c.States.push_back(std::move(rise));
        return std::make_shared<const AnimatorController>(std::move(c));
    }();
    return controller;
}
