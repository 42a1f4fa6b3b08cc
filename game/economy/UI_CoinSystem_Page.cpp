/*
 * Opens and closes the coin page and passes a press of its video button to the wallet. The reward
 * is written once, in Start, while the label and scroll position are renewed at each opening.
 */
#include "economy/UI_CoinSystem_Page.h"

#include "core/MainManager.h"
#include "economy/CoinSystem.h"
#include "util/MathHelper.h"

namespace {

// "watch" over "video", kept as stored: already shaped, in display order.
constexpr const char* VideoButtonLabel = "ىﺎﺷﺎﻤﺗ\nﻮﯾﺪﯾﻭ";

} // namespace

void UI_CoinSystem_Page::Start() {
    const MainManager* main = MainManager::Instance();
    if (VideoAdCoinValue) VideoAdCoinValue->SetText(MathHelper::GetStringWithComma(main ? main->VideoAdCoin : 0));
}

void UI_CoinSystem_Page::Active() {
    Owner().SetActive(true);
    // Opening an open page scrolls and relabels it again, but listeners hear only real changes;
    // Deactve keeps the same rule.
    if (!_shown) {
        _shown = true;
        OnShownChange.Raise(true);
    }
    if (ContentTransform) ContentTransform->AnchoredPosition = {0, 0};
    RefreshPage();
}

void UI_CoinSystem_Page::RefreshPage() {
    // The label goes in without shaping, since it is stored shaped.
    if (VideoAdAvailibityText) VideoAdAvailibityText->SetText(VideoButtonLabel);
}

void UI_CoinSystem_Page::Deactve() {
    Owner().SetActive(false);
    if (_shown) {
        _shown = false;
        OnShownChange.Raise(false);
    }
}

void UI_CoinSystem_Page::OnCloseClick() { Deactve(); }

void UI_CoinSystem_Page::OnAdVideoClick() {
    if (CoinSystem* wallet = CoinSystem::Instance()) wallet->ShowVideoAd();
}
