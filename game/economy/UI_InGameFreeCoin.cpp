/*
 * Keeps the button's sprite in step with the ad manager through a routine started at each showing,
 * and hands a press to the wallet.
 */
#include "economy/UI_InGameFreeCoin.h"

#include "economy/CoinSystem.h"
#include "economy/InterestialAdManager.h"

// Each time the button is shown: its routine stopped when it was hidden.
void UI_InGameFreeCoin::OnEnable() { StartRoutine(RefreshCycle()); }

engine::Routine UI_InGameFreeCoin::RefreshCycle() {
    while (true) {
        Refresh();
        co_await engine::WaitSeconds{RefreshSeconds};
    }
}

void UI_InGameFreeCoin::Refresh() {
    const InterestialAdManager* ads = InterestialAdManager::Instance();
    // Without a manager the button is white, as when no ad is ready.
    if (ButtonImage) ButtonImage->Sprite = ads && ads->IsAdAvailable() ? ColorSprite : WhiteSprite;
}

void UI_InGameFreeCoin::OnClick() {
    if (CoinSystem* wallet = CoinSystem::Instance()) wallet->ShowVideoAd();
    Refresh();
}
