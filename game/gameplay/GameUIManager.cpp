#include "gameplay/GameUIManager.h"

#include "core/MainManager.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/UI_WinPage.h"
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
    if (DoorAlert) DoorAlert->SetActive(false);
    if (LevelName) {
        const MainManager* main = MainManager::Instance();
        std::string name = LevelNameTemplate;
        name.replace(name.find('*'), 1, std::to_string((main ? main->PlayedLevelIndex() : 0) + 1));
        LevelName->SetText(name);
    }
}

void GameUIManager::OnDestroy() {
    if (PauseSystem && _pauseListener) PauseSystem->OnPauseChange.Remove(_pauseListener);
}

void GameUIManager::ShowDoorAlert() {
    if (DoorAlert) DoorAlert->SetActive(true);
}

void GameUIManager::ShowWinPage(int levelIndex, int coinValue, bool newWin) {
    // The page names the level itself; the room's name would show through under its title.
    if (LevelName) LevelName->Owner().SetActive(false);
    if (WinPage) WinPage->Active(levelIndex, coinValue, newWin);
}

void GameUIManager::ActiveWinCoinsVisualCoins() {
    if (WinPage) WinPage->ShowCoinParts();
}
