/*
 * Turns a function name and its JSON parameter into one call on the store, and a name that matches
 * nothing into a 404.
 */
#include "backend/GameFunctions.h"

#include "backend/RequestFields.h"

namespace backend {

FunctionAnswer RunGameFunction(Store& store, std::int64_t playerId, const std::string& name, const nlohmann::json& parameter) {
    FunctionAnswer answer;
    if (name == "NewUserLogin" || name == "GetPlayersCount") {
        answer.Result = {{"PlayerCount", store.PlayerCount()}};
        if (name == "NewUserLogin") answer.Logs.push_back({{"message", "Welcome, player " + std::to_string(playerId)}});
        return answer;
    }
    if (name == "GetLevelInfo") {
        int levelIndex = static_cast<int>(IntegerField(parameter, "levelIndex", 0, MaxLevelIndex));
        std::int64_t slotIndex = IntegerField(parameter, "slotIndex", 0, MaxLevelIndex / LevelsPerSlot);
        bool addNumber = BoolField(parameter, "addNumber");
        // Integer division gives the slot: level 500 / 240 is slot 2, so slotIndex 1 with it is a
        // 400. The check runs before ReportLevel, so a mismatched report writes nothing.
        if (slotIndex != levelIndex / LevelsPerSlot)
            throw RequestError(400, "slotIndex " + std::to_string(slotIndex) + " is not the slot of level " +
                                        std::to_string(levelIndex));
        auto solvers = store.ReportLevel(playerId, levelIndex, addNumber);
        // Empty means that the insert found no such player.
        if (!solvers) throw RequestError(401, "the session's player is unknown; log in again");
        answer.Result = {{"LevelInfo", *solvers}};
        return answer;
    }
    throw RequestError(404, "no function " + name);
}

} // namespace backend
