#pragma once
// What the backend keeps: players, their solves, the title data. Counting is idempotent: a player is
// one row per custom id and a solve one row per (player, level), so a retried call counts once.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/Database.h"

namespace backend {

struct LoginResult {
    std::int64_t PlayerId = 0;
    bool NewlyCreated = false;
};

class Store {
public:
    explicit Store(Database& database) : _database(database) {}

    // Empty when the player is unknown and create is false.
    std::optional<LoginResult> Login(const std::string& customId, bool create);
    std::int64_t PlayerCount();
    // The level's solver count, this player counted first when addNumber; empty when playerId names no player.
    std::optional<std::int64_t> ReportLevel(std::int64_t playerId, int levelIndex, bool addNumber);
    // Keys without a value are left out.
    std::map<std::string, std::string> TitleData(const std::vector<std::string>& keys);
    void SetTitleData(const std::string& key, const std::string& value);
    // Throws DatabaseError when the database does not answer.
    void Ping();

private:
    std::int64_t FirstNumber(const std::string& statement, const std::vector<SqlValue>& values);

    Database& _database;
};

} // namespace backend
