/*
 * Swaps the top-level scenes behind the black page and adds room and level scenes on top of
 * gameplay. Load only asks for a scene; CurrentScene changes when the new scene's controller
 * reports through SceneLoaded, which must come before HideBlackPage because the event raised there
 * carries the current scene. A report of Core leads straight on to another Load, for the caught
 * scene or the first one.
 */
#include "core/Scenes.h"

#include "core/BlackPage.h"
#include "core/Core.h"
#include "core/LevelsDatabase.h"
#include "core/MainManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "menus/MusicPlayer.h"

namespace {

// Null until the core object exists, in which case Load switches without a fade.
BlackPage* FadePage() {
    Core* core = Core::Instance();
    return core ? core->BlackPageRefrence.Get() : nullptr;
}

void LoadNow(const std::string& name) { engine::World::Current().Scenes().LoadScene(name); }

} // namespace

std::string Scenes::GetSceneName(SceneEnum scene) {
    switch (scene) {
    case SceneEnum::Core: return "Core";
    case SceneEnum::Menu: return "Menu";
    case SceneEnum::GamePlay: return "GamePlay";
    case SceneEnum::Video: return "Video";
    }
    return "";
}

void Scenes::Load(SceneEnum scene, bool withBlackPage) {
    const std::string name = GetSceneName(scene);
    BlackPage* page = withBlackPage ? FadePage() : nullptr;
    // The name is captured by value because the callback can run after Load has returned.
    if (page) {
        // The load waits for the screen to be black; a second Load meanwhile replaces this one.
        page->Show([name] { LoadNow(name); });
    } else {
        LoadNow(name);
    }
}

void Scenes::SceneLoaded(SceneEnum scene) {
    _lastScene = _currentScene;
    _currentScene = scene;
    // Video shares the gameplay music, and a Core report leaves the music as it is.
    if (MusicPlayer* music = MusicPlayer::Instance()) {
        if (scene == SceneEnum::Menu) music->PlayMenu();
        if (scene == SceneEnum::GamePlay || scene == SceneEnum::Video) music->PlayGamePlay();
    }
    if (scene != SceneEnum::Core) return;
    // CatchScene being empty is what marks that nothing was caught; CatchSceneEnum keeps its old
    // value after use and cannot be tested alone.
    if (CatchScene.empty()) {
        const Core* core = Core::Instance();
        if (!core) {
            engine::Log::Error("Scenes: Core reported without a core object");
            return;
        }
        Load(core->FirstScene, true);
    } else {
        const SceneEnum caught = CatchSceneEnum;
        // Cleared so that a later Core report opens FirstScene instead of the caught scene again.
        CatchScene.clear();
        Load(caught, true);
    }
}

// Listeners get the event either way: after the fade if the page is black, at once otherwise.
void Scenes::HideBlackPage() {
    BlackPage* page = FadePage();
    if (page && page->IsBlack()) {
        page->Hide([] { OnLoadSceneEvent.Raise(CurrentScene()); });
    } else {
        OnLoadSceneEvent.Raise(CurrentScene());
    }
}

void Scenes::SetCatchScene(SceneEnum scene) {
    CatchScene = GetSceneName(scene);
    CatchSceneEnum = scene;
}

void Scenes::LoadRoom(int) {
    const MainManager* main = MainManager::Instance();
    const LevelClass* level = main ? main->GetCurrentLevel() : nullptr;
    const LevelsDatabase* database = LevelsDatabase::Instance();
    if (!level || !database) {
        engine::Log::Error("Scenes: no current level to load a room for");
        return;
    }
    // A missing room entry is already logged by GetRoom, so no room scene is added and nothing
    // more is reported.
    if (const RoomClass* room = database->GetRoom(level->RoomType)) {
        engine::World::Current().Scenes().LoadScene(room->SceneName, engine::LoadSceneMode::Additive);
    }
}

// A missing level or an empty scene name is skipped without a log entry, unlike in LoadRoom.
void Scenes::LoadLevel(int) {
    const MainManager* main = MainManager::Instance();
    const LevelClass* level = main ? main->GetCurrentLevel() : nullptr;
    if (level && !level->SceneName.empty()) LoadLevel(level->SceneName);
}

void Scenes::LoadLevel(const std::string& levelName) {
    engine::World::Current().Scenes().LoadScene(levelName, engine::LoadSceneMode::Additive);
}

void Scenes::Reset() {
    _currentScene = SceneEnum::Core;
    _lastScene = SceneEnum::Core;
    CatchScene.clear();
    CatchSceneEnum = SceneEnum::Core;
    // Listeners are dropped as well and have to subscribe again.
    OnLoadSceneEvent.Clear();
}
