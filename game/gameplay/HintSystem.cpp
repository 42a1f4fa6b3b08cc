/*
 * Fills the hint page from the current level, opens and closes it, and sells the second hint. Init
 * has to run first, since it sets the texts and hides the page. Opening saves the manager's touch
 * flag and closing puts it back. A purchase goes through the coin wallet, whose callback marks the
 * level and then opens the box.
 */
#include "gameplay/HintSystem.h"

#include <string>

#include "core/LevelClass.h"
#include "core/MainManager.h"
#include "economy/CoinSystem.h"
#include "engine/Log.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/HintBox.h"
#include "menus/MusicPlayer.h"

namespace {

void Click() {
    if (MusicPlayer* music = MusicPlayer::Instance()) music->PlayClickSound();
}

} // namespace

void HintSystem::Init() {
    const MainManager* main = MainManager::Instance();
    // The price and the hiding come before the level check, so the page is closed even when there
    // is no level to read.
    if (Hint2ButtonText) Hint2ButtonText->SetText(std::to_string(main ? main->Hint2Coin : 0));
    if (HintPageObj) HintPageObj->SetActive(false);
    const LevelClass* level = main ? main->GetCurrentLevel() : nullptr;
    if (!level) {
        engine::Log::Error("Hints: no current level");
        return;
    }
    hint2IsPurchased = level->Hint2Purchased();
    if (Hint1) Hint1->Init(level->Hint1, true);
    if (!Hint2) return;
    // A level with an empty second hint hides the whole box, buy button included.
    if (level->Hint2.empty()) {
        Hint2->Owner().SetActive(false);
    } else {
        Hint2->Init(level->Hint2, hint2IsPurchased);
        Hint2->Owner().SetActive(true);
    }
}

void HintSystem::OnHintButtonClick() {
    GamePlayManager* manager = GamePlayManager::Instance();
    if (manager && manager->GameIsFreeze) return;
    Click();
    if (manager) {
        // Saved before it is cleared, or OnCloseClick would restore false and the room would stay
        // untouchable.
        manager->_beforeHintPageTouch = manager->_canTouchInGame;
        manager->_canTouchInGame = false;
    }
    if (HintPageObj) HintPageObj->SetActive(true);
}

void HintSystem::OnClickHint2Buy() {
    CoinSystem* wallet = CoinSystem::Instance();
    const MainManager* main = MainManager::Instance();
    if (!wallet || !main) {
        engine::Log::Error("Hints: no coin wallet to buy the second hint");
        return;
    }
    // PurchaseHint is handed over as the callback instead of being called here, so a refused
    // payment leaves the hint locked.
    if (!wallet->Buy(main->Hint2Coin, [this] { PurchaseHint(2); })) {
        wallet->NotEnoughCoin();
    }
}

void HintSystem::OnCloseClick() {
    Click();
    if (HintPageObj) HintPageObj->SetActive(false);
    if (GamePlayManager* manager = GamePlayManager::Instance()) manager->_canTouchInGame = manager->_beforeHintPageTouch;
}

void HintSystem::PurchaseHint(int index) {
    const MainManager* main = MainManager::Instance();
    const LevelClass* level = main ? main->GetCurrentLevel() : nullptr;
    if (index == 1) {
        if (level) level->SetHint1Purchased(true);
        if (Hint1) Hint1->Purchase();
    } else {
        if (level) level->SetHint2Purchased(true);
        hint2IsPurchased = true;
        if (Hint2) Hint2->Purchase();
    }
}

void HintSystem::VisibilyHint(bool p) {
    if (HintButtonObj) HintButtonObj->SetActive(p);
}
