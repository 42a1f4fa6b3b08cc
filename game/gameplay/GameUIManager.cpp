/*
 * Links the screens that cover the room to the gameplay manager's touch switch and drives the
 * level's own overlay. Start subscribes to the pause page, coin page, message box and ads, and
 * OnDestroy takes the same subscriptions back. The listeners capture nothing and look the manager
 * up at each event, so an event without a live manager does nothing. The win page appears in two
 * steps, first the page and then, for a win that paid, its coin parts.
 */
#include "gameplay/GameUIManager.h"

#include "core/MainManager.h"
#include "economy/CoinSystem.h"
#include "economy/InterestialAdManager.h"
#include "economy/UI_CoinSystem_Page.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/UI_WinPage.h"
#include "menus/MessageBox.h"
#include "menus/PauseSystem.h"

namespace {

// "level *", kept as stored: already shaped, in display order.
constexpr const char* LevelNameTemplate = "* ﻪﻠﺣﺮﻣ ";

} // namespace

void GameUIManager::Start() {
    if (WinPage) WinPage->Owner().SetActive(false);
    if (PauseSystem) {
        PauseSystem->Owner().SetActive(true);
        _pauseListener = PauseSystem->OnPauseChange.Add([](bool isPause) {
            if (GamePlayManager* manager = GamePlayManager::Instance()) manager->OnPauseChange(isPause);
        });
    }
    // The game-wide coin page and message box cover the room as the pause page does.
    if (CoinSystem* wallet = CoinSystem::Instance(); wallet && wallet->CoinShopPage) {
        // The page itself is remembered, so OnDestroy removes the handle from the object it was
        // added to without going through the wallet again.
        _coinPage = wallet->CoinShopPage;
        _coinPageListener = _coinPage->OnShownChange.Add([](bool isOpen) {
            if (GamePlayManager* manager = GamePlayManager::Instance()) manager->OnCoinPageChange(isOpen);
        });
    }
    if (MessageBox* box = MessageBox::Instance()) {
        _messageBox = box;
        _messageListener = box->OnShownChange.Add([](bool isShown) {
            if (GamePlayManager* manager = GamePlayManager::Instance()) manager->OnMessageBoxChange(isShown);
        });
    }
    // An ad covers the whole screen while it runs.
    if (InterestialAdManager* ads = InterestialAdManager::Instance()) {
        _ads = ads;
        _adsListener = ads->OnAdRunningChange.Add([](bool isRunning) {
            if (GamePlayManager* manager = GamePlayManager::Instance()) manager->OnAdRunningChange(isRunning);
        });
    }
    // The builder leaves the notice active; hidden here, it first appears when a locked door is
    // clicked.
    if (DoorAlert) DoorAlert->SetActive(false);
    if (LevelName) {
        const MainManager* main = MainManager::Instance();
        std::string name = LevelNameTemplate;
        // Players count levels from one: index 11 shows as 12. The template must keep its '*',
        // since replace throws when find returns npos.
        name.replace(name.find('*'), 1, std::to_string((main ? main->PlayedLevelIndex() : 0) + 1));
        LevelName->SetText(name);
    }
}

// Each removal needs both a live source and a nonzero handle, because a source may have been
// absent in Start or destroyed since.
void GameUIManager::OnDestroy() {
    if (PauseSystem && _pauseListener) PauseSystem->OnPauseChange.Remove(_pauseListener);
    if (_coinPage && _coinPageListener) _coinPage->OnShownChange.Remove(_coinPageListener);
    if (_messageBox && _messageListener) _messageBox->OnShownChange.Remove(_messageListener);
    if (_ads && _adsListener) _ads->OnAdRunningChange.Remove(_adsListener);
}

void GameUIManager::ShowDoorAlert() {
    if (DoorAlert) DoorAlert->SetActive(true);
}

// Shows the page without starting its coin parts; the win routine asks for those a second later
// through ActiveWinCoinsVisualCoins.
void GameUIManager::ShowWinPage(int levelIndex, int coinValue, bool newWin) {
    // The page names the level itself; the room's name would show through under its title.
    if (LevelName) LevelName->Owner().SetActive(false);
    if (WinPage) WinPage->Active(levelIndex, coinValue, newWin);
}

void GameUIManager::ActiveWinCoinsVisualCoins() {
    if (WinPage) WinPage->ShowCoinParts();
}
