#include "gameplay/GamePlayManager.h"

engine::Ref<GamePlayManager> GamePlayManager::_refrence;

void GamePlayManager::Awake() { _refrence = this; }
void GamePlayManager::Start() {}
void GamePlayManager::Update() {}
void GamePlayManager::OnDisable() {}
void GamePlayManager::RoomLoaded(RoomManager*) {}
void GamePlayManager::LevelLaoded() {}
void GamePlayManager::StartGame() {}
void GamePlayManager::ActiveUIKeyboard() {}
void GamePlayManager::DeactiveUIKeyboard() {}
void GamePlayManager::OnKeyBoardClick() {}
void GamePlayManager::OnWrongWord() {}
void GamePlayManager::FindCorrectWord() {}
void GamePlayManager::CameraGoBlur(bool) {}
void GamePlayManager::OnLevelItemGoBig(ZoomableItem*) {}
void GamePlayManager::ActiveCloseItemPage() {}
void GamePlayManager::ShowBook(const std::string&) {}
void GamePlayManager::OnClickCloseLevelItem() {}
void GamePlayManager::OnLockDoorClick() {}
void GamePlayManager::OnActiveHintPage(bool) {}
void GamePlayManager::OnPauseChange(bool) {}
void GamePlayManager::OnPlayConversation() {}
void GamePlayManager::OnEndConversation() {}
void GamePlayManager::FreezeGame() {}
void GamePlayManager::UnFreezeGame() {}
void GamePlayManager::PlayLevelTalk(const Conversation::LevelTalk*) {}
void GamePlayManager::PlayTalkInTv(Conversation::TalkType, std::function<void()> end) {
    if (end) end();
}
void GamePlayManager::_GoForWinPage() {}
