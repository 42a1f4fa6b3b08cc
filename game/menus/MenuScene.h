#pragma once
// The menu scene's controller: opens the level menu when the main manager's MainMenuTarget is
// "LevelMenu" and the main menu otherwise, switches between the two, and answers the holiday-level
// and holiday-gift buttons; the gift button's badge shows while the gift window has a gift waiting.
#include "core/SceneController.h"

class UI_LevelMenu;

class MenuScene : public SceneController {
public:
    static MenuScene* Instance() { return _instance.Get(); }

    MenuScene() { MyScene = SceneEnum::Menu; }

    engine::Ref<UI_LevelMenu> Menu;
    engine::Ref<engine::GameObject> MainMenuObject;
    engine::Ref<engine::GameObject> NewEydiObj;               // badge on the gift button
    engine::Ref<engine::GameObject> EydiLevelNotAvailbleObj;  // today's holiday level is played
    engine::Ref<engine::GameObject> EydiLevelToturialObj;     // the first time: what holiday levels are
    engine::Ref<engine::GameObject> EydLevelsButtonObj;

    void GoToLevels();
    void GoMainMenu();
    void OnClickGoToLevel();
    void OnClickToStartGame();
    void OnEydiClick();
    void OnEydLevelClick();
    void OnEydLevelToturialClickPlay();

protected:
    void Awake() override { _instance = this; }
    void Start() override;
    void Update() override;
    void OnDestroy() override { _instance = nullptr; }

private:
    static inline engine::Ref<MenuScene> _instance;
};
