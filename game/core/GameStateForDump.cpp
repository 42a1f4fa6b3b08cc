#include "core/GameStateForDump.h"

#include "core/MainManager.h"
#include "core/Scenes.h"
#include "economy/CoinSystem.h"
#include "engine/World.h"

nlohmann::json GameStateForDump() {
    const MainManager* main = MainManager::Instance();
    // The balance lives in the store; read it there so that a dump before boot shows it too.
    const int coins = engine::World::Current().Prefs().GetInt(CoinSystem::CoinKey, CoinSystem::FirstCoin);
    return {
        {"scene", Scenes::GetSceneName(Scenes::CurrentScene())},
        {"playedLevelIndex", main ? main->PlayedLevelIndex() : 0},
        {"isEydLevel", main && main->isEydLevel},
        {"coins", coins},
    };
}
