/*
 * Turns the backend's operations into named statements and reads numbers back from their text
 * rows. Login and ReportLevel write first and read after, leaving duplicates to the database, so
 * they need no prior lookup. The statement names and the order of the values must match
 * statements.sql of each dialect.
 */
#include "backend/Store.h"

#include <chrono>

namespace backend {

std::optional<LoginResult> Store::Login(const std::string& customId, bool create) {
    if (create) {
        auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
        auto inserted = _database.Run("InsertPlayer", {customId, static_cast<std::int64_t>(now.count())});
        // A returned row means a new player; an existing customId gives no row and falls through
        // to the lookup.
        if (!inserted.empty()) return LoginResult{std::stoll(inserted[0][0]), true};
    }
    // Players are never removed, so a row that blocked the insert is still there.
    auto found = _database.Run("FindPlayer", {customId});
    if (found.empty()) return std::nullopt;
    return LoginResult{std::stoll(found[0][0]), false};
}

std::int64_t Store::PlayerCount() { return FirstNumber("PlayerCount", {}); }

std::optional<std::int64_t> Store::ReportLevel(std::int64_t playerId, int levelIndex, bool addNumber) {
    if (addNumber) {
        try {
            _database.Run("InsertSolve", {std::int64_t{levelIndex}, playerId});
        } catch (const DatabaseError& error) {
            // The solve names a player that does not exist. Other errors go on to the caller.
            if (error.WhatKind() == DatabaseError::Kind::ForeignKey) return std::nullopt;
            throw;
        }
    }
    // Read after the insert so that the player's own solve is included.
    return FirstNumber("LevelSolvers", {std::int64_t{levelIndex}});
}

std::map<std::string, std::string> Store::TitleData(const std::vector<std::string>& keys) {
    std::map<std::string, std::string> data;
    for (const std::string& key : keys) {
        auto rows = _database.Run("GetTitleData", {key});
        if (!rows.empty()) data[key] = rows[0][0];
    }
    return data;
}

void Store::SetTitleData(const std::string& key, const std::string& value) { _database.Run("SetTitleData", {key, value}); }

void Store::Ping() { _database.Run("Ping", {}); }

std::int64_t Store::FirstNumber(const std::string& statement, const std::vector<SqlValue>& values) {
    auto rows = _database.Run(statement, values);
    return rows.empty() ? 0 : std::stoll(rows[0][0]);
}

} // namespace backend
