#include "GameplayWorld.h"

#include <gtest/gtest.h>

#include "core/MainManager.h"
#include "core/Scenes.h"
#include "gameplay/GamePlayManager.h"
#include "menus/VideoPlayerSystem.h"
#include "scenes/GameScenes.h"
#include "story/ConversationSystem.h"

GameplayWorld::GameplayWorld(const std::string& contentRoot, const std::string& profile) : TestWorld(contentRoot, profile) {
    RegisterGameScenes(world);
    world.Scenes().LoadScene("Core");
}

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
    // Watched, not compared by address: the next level's manager may be built where the last one was.
    engine::Ref<GamePlayManager> before = GamePlayManager::Instance();
    auto ready = [before] {
        const GamePlayManager* manager = GamePlayManager::Instance();
        return manager && manager != before.Get() && manager->CanTouchInGame();
    };
    for (int i = 0; i < 600 && !ready(); ++i) {
        // A room's first level comes after the room's film; these tests skip it once it shows, as a
        // player can (the black page covers it until then).
        VideoPlayerSystem* film = VideoPlayerSystem::Instance();
        if (film && film->IsActive && film->MyPlayer->Time() > 0.5f) film->OnClickSkipButton();
        Frames(1);
        TapThroughConversation();
    }
    ASSERT_TRUE(ready()) << "the level did not start; the scene is " << Scenes::GetSceneName(Scenes::CurrentScene());
    ASSERT_TRUE(GamePlayManager::Instance()->MyRoom) << "the room did not load";
    Seconds(1);  // the fade back in, which covers the buttons until it ends
}

void GameplayWorld::TapThroughConversation() {
    for (int i = 0; i < 200 && Conversation::ConversationSystem::Instance()->IsPlaying; ++i) {
        input.PushMouseButton(0, true, {10, 10});
        Frames(1);
        input.PushMouseButton(0, false, {10, 10});
        Frames(20);
    }
}

GamePlayManager& GameplayWorld::Manager() { return *GamePlayManager::Instance(); }
