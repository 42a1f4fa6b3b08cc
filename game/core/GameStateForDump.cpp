#include "core/GameStateForDump.h"

#include "core/MainManager.h"
#include "core/Scenes.h"
#include "engine/World.h"

namespace {

// The wallet's key and its balance before the first change.
constexpr const char* CoinKey = "Coin";
constexpr int StartingCoins = 200;

} // namespace

nlohmann::json GameStateForDump() {
    const MainManager* main = MainManager::Instance();
    return {
        {"scene", Scenes::GetSceneName(Scenes::CurrentScene())},
        {"playedLevelIndex", main ? main->PlayedLevelIndex() : 0},
        {"isEydLevel", main && main->isEydLevel},
        {"coins", engine::World::Current().Prefs().GetInt(CoinKey, StartingCoins)},
    };
}
