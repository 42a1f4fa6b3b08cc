#pragma once
// The level's screen overlay: the level name, the locked-door notice, the win page and the pause page.
// While the pause page, the coin page or a message is open it withdraws touching from the room and gives it back on resume.
#include "engine/Object.h"
#include "engine/Ui.h"

class InterestialAdManager;
class MessageBox;
class PauseSystem;
class UI_CoinSystem_Page;
class UI_WinPage;

class GameUIManager : public engine::Component {
public:
    engine::Ref<::PauseSystem> PauseSystem;
    // Hides itself at the end of its own animation: nothing here hides it again.
    engine::Ref<engine::GameObject> DoorAlert;
    engine::Ref<UI_WinPage> WinPage;
    engine::Ref<engine::Text> LevelName;

    void ShowDoorAlert();
    void ShowWinPage(int levelIndex, int coinValue, bool newWin);
    void ActiveWinCoinsVisualCoins();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int _pauseListener = 0;
    engine::Ref<UI_CoinSystem_Page> _coinPage;
    int _coinPageListener = 0;
    engine::Ref<MessageBox> _messageBox;
    int _messageListener = 0;
    engine::Ref<InterestialAdManager> _ads;
    int _adsListener = 0;
};
