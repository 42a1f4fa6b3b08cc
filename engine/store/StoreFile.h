#pragma once
// Internal to the key-value store: SQLite handles and the opening of a profile file with its recovery rules.
#include <memory>
#include <string>

#include <sqlite3.h>

namespace engine::store {

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

struct OpenedStore {
    Database Db;          // null only when not even an in-memory database could be made
    std::string PathInUse; // the path asked for, or ":memory:" after a fallback
};

// Opens `path` with WAL on and the schema in place. A file that cannot be used is moved aside and
// replaced by a fresh one; when that fails too the store lives in memory. Every step taken is logged.
OpenedStore OpenStoreFile(const std::string& path);

} // namespace engine::store
