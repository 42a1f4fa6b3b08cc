#include "GameplayWorld.h"

#include <gtest/gtest.h>

#include "core/LevelsDatabase.h"
#include "core/MainManager.h"
#include "core/Scenes.h"
#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Ui.h"
#include "gameplay/GamePlayManager.h"
#include "input/InputManager.h"
#include "scenes/GameScenes.h"

GameplayWorld::GameplayWorld(const std::string& contentRoot) {
    engine::WorldSettings settings;
    settings.ContentRoot = contentRoot;
    _world = std::make_unique<engine::World>(settings);
    // A small target: these tests look at state, not pixels.
    _world->AddModule<engine::Display>(*_world, engine::DisplaySettings{.Headless = true, .Width = 270, .Height = 480});
    _world->AddModule<engine::Input>(*_world);
    _world->AddModule<engine::Audio>(*_world, engine::AudioSettings{.Headless = true});
    RegisterGameScenes(*_world);
    _world->Scenes().LoadScene("Core");
}

GameplayWorld::~GameplayWorld() {
    _world.reset();
    LevelsDatabase::Unload();
    Scenes::Reset();
    // Class-wide input state outlives worlds.
    InputManager::InputCamerasArr.clear();
    InputManager::SetActiveUIGroups({UiGroups::General});
}

void GameplayWorld::Frames(int count) {
    for (int i = 0; i < count && !_world->QuitRequested(); ++i) _world->TickFixed();
}

void GameplayWorld::Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

void GameplayWorld::Boot() {
    for (int i = 0; i < 600 && Scenes::CurrentScene() != SceneEnum::Menu; ++i) Frames(1);
    ASSERT_EQ(Scenes::CurrentScene(), SceneEnum::Menu) << "the boot did not reach the title screen";
    Seconds(1);  // the fade back in
}

void GameplayWorld::Play(int index, bool eyd) {
    if (Scenes::CurrentScene() != SceneEnum::Menu) Boot();
    if (eyd) MainManager::Instance()->PlayLevelEyd(index);
    else MainManager::Instance()->PlayLevel(index);
    WaitForLevel();
}

void GameplayWorld::WaitForLevel() {
    const GamePlayManager* before = GamePlayManager::Instance();
    auto ready = [before] {
        const GamePlayManager* manager = GamePlayManager::Instance();
        return manager && manager != before && manager->CanTouchInGame();
    };
    for (int i = 0; i < 600 && !ready(); ++i) Frames(1);
    ASSERT_TRUE(ready()) << "the level did not start; the scene is " << Scenes::GetSceneName(Scenes::CurrentScene());
    ASSERT_TRUE(GamePlayManager::Instance()->MyRoom) << "the room did not load";
    Seconds(1);  // the fade back in, which covers the buttons until it ends
}

GamePlayManager& GameplayWorld::Manager() { return *GamePlayManager::Instance(); }

engine::GameObject* GameplayWorld::Find(const std::string& path) const {
    for (engine::Scene* scene : _world->Scenes().LoadedScenes())
        if (engine::GameObject* found = scene->Find(path)) return found;
    return _world->Scenes().PersistentScene().Find(path);
}

void GameplayWorld::Press(const std::string& path) {
    ASSERT_EQ(engine::PressButtonAt(*_world, path), "");
    Frames(2);
}
