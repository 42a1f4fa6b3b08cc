#pragma once
// The game's part of the `dump` script line: the current top-level scene, the played level, whether
// it is a holiday level, and the coin balance.
#include <nlohmann/json.hpp>

nlohmann::json GameStateForDump();
