#pragma once
// The top-level scenes and the one way to change them: Load fades to black, replaces every scene but
// the core object, and the new scene's controller fades back in once it is ready.
//
//   SceneEnum                    Core, Menu, GamePlay, Video
//   Scenes::Load                 change the top-level scene (behind the black page when asked)
//   Scenes::SceneLoaded          a controller (or boot) reports its scene; opens the first scene after boot
//   Scenes::HideBlackPage        fade back in, then raise OnLoadSceneEvent
//   Scenes::LoadRoom/LoadLevel   the current level's room and level scenes, added to GamePlay
//   CatchScene                   a scene started without the core object, reopened after boot
// All state is class-wide and lives for the run.
#include <cstdint>
#include <string>

#include "engine/Event.h"

enum class SceneEnum : std::int32_t { Core, Menu, GamePlay, Video };

class Scenes {
public:
    static SceneEnum CurrentScene() { return _currentScene; }
    static SceneEnum LastScene() { return _lastScene; }

    // "Core", "Menu", "GamePlay", "Video"; empty for any other value.
    static std::string GetSceneName(SceneEnum scene);

    static void Load(SceneEnum scene, bool withBlackPage);
    static void SceneLoaded(SceneEnum scene);
    static void HideBlackPage();
    static void SetCatchScene(SceneEnum scene);

    // The index arguments are not used: both follow the main manager's current level.
    static void LoadRoom(int index);
    static void LoadLevel(int index);
    static void LoadLevel(const std::string& levelName);

    static inline std::string CatchScene;
    static inline SceneEnum CatchSceneEnum = SceneEnum::Core;
    // Raised with the current scene when its fade-out has ended and it is ready.
    static inline engine::Event<SceneEnum> OnLoadSceneEvent;

    // Back to the state before boot, for a new world in tests.
    static void Reset();

private:
    static inline SceneEnum _currentScene = SceneEnum::Core;
    static inline SceneEnum _lastScene = SceneEnum::Core;
};
