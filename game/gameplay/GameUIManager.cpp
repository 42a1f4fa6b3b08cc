#include "gameplay/GameUIManager.h"

void GameUIManager::ShowDoorAlert() {}
void GameUIManager::ShowWinPage(int, int) {}
void GameUIManager::ActiveWinCoinsVisualCoins() {}
void GameUIManager::Start() {}
void GameUIManager::OnDestroy() {}
