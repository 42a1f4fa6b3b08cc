#pragma once
// A database the store runs its named statements on, SQLite or PostgreSQL alike.
//   OpenDatabase(address)   "sqlite:PATH" or "postgresql://..."; migrates the schema to the newest
//   Database::Run            one named statement from the dialect's statements.sql, on a pooled connection
// Every statement is prepared; values are only ever bound, never written into SQL.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace backend {

using SqlValue = std::variant<std::int64_t, std::string>;
// Every column as text; a null column reads as an empty string.
using SqlRow = std::vector<std::string>;

class DatabaseError : public std::runtime_error {
public:
    enum class Kind { Failed, ForeignKey };
    DatabaseError(Kind kind, const std::string& message) : std::runtime_error(message), _kind(kind) {}
    Kind WhatKind() const { return _kind; }

private:
    Kind _kind;
};

class Database {
public:
    virtual ~Database() = default;
    // Safe to call from many threads at once. Throws DatabaseError.
    virtual std::vector<SqlRow> Run(const std::string& statement, const std::vector<SqlValue>& values) = 0;
};

// Throws DatabaseError when the address is not understood or the database cannot be opened or migrated.
// connections: how many statements may run at the same time.
std::unique_ptr<Database> OpenDatabase(const std::string& address, int connections);

} // namespace backend
