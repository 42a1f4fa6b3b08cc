#pragma once
// The server functions the game calls after logging in.
//   NewUserLogin      {} -> {"PlayerCount"}: every player, this new one among them
//   GetPlayersCount   {} -> {"PlayerCount"}
//   GetLevelInfo      {"slotIndex", "levelIndex", "addNumber"} -> {"LevelInfo"}: the level's solvers,
//                     this player counted first when addNumber (once, however often it is sent)
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/Store.h"

namespace backend {

// Levels are grouped in slots of this many; a report names the slot of its level.
constexpr int LevelsPerSlot = 240;
constexpr int MaxLevelIndex = 999'999;

struct FunctionAnswer {
    nlohmann::json Result;
    // [{"message": text}], what the function wants the client to log.
    nlohmann::json Logs = nlohmann::json::array();
};

// Throws RequestError for an unknown function or a bad parameter object.
FunctionAnswer RunGameFunction(Store& store, std::int64_t playerId, const std::string& name, const nlohmann::json& parameter);

} // namespace backend
