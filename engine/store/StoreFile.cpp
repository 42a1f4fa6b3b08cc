#include "engine/store/StoreFile.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/Log.h"

namespace engine::store {
namespace {

namespace fs = std::filesystem;

constexpr const char* SchemaVersion = "1";
// Long enough for another process's short write to finish, short enough not to stall a frame for long.
constexpr int BusyTimeoutMs = 1000;

struct Failure {
    int Code = SQLITE_OK;
    std::string Message;
};

Failure FailureOf(sqlite3* db) { return {sqlite3_extended_errcode(db), sqlite3_errmsg(db)}; }

// Only a file that is not whole is moved aside; one we may not write, or cannot reach, is left alone.
bool IsDamaged(const Failure& failure) {
    int primary = failure.Code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// SQLite here reads names that start with "file:" as URIs, whose options could change how the file is opened.
std::string FileName(const std::string& path) {
    return path.starts_with("file:") ? "./" + path : path;
}

// Runs sql to its first row and hands back that row's first column as text ("" when there is no row).
bool QueryFirst(sqlite3* db, const char* sql, std::string& text, Failure& failure) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        failure = FailureOf(db);
        return false;
    }
    Statement statement(raw);
    int rc = sqlite3_step(raw);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        failure = FailureOf(db);
        return false;
    }
    const unsigned char* column = rc == SQLITE_ROW ? sqlite3_column_text(raw, 0) : nullptr;
    text = column ? reinterpret_cast<const char*>(column) : "";
    return true;
}

// Tells a new file (no tables, version 0) from a store of ours; anything else is someone else's database
// and fails, before anything has been written to it.
bool CheckSchema(sqlite3* db, bool& isNew, Failure& failure) {
    std::string version;
    std::string tableCount;
    if (!QueryFirst(db, "PRAGMA user_version", version, failure) ||
        !QueryFirst(db, "SELECT count(*) FROM sqlite_schema", tableCount, failure))
        return false;
    isNew = version == "0" && tableCount == "0";
    if (isNew) return true;
    sqlite3_stmt* raw = nullptr;
    if (version == SchemaVersion &&
        sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &raw, nullptr) == SQLITE_OK) {
        Statement columnsExist(raw);
        return true;
    }
    failure = {SQLITE_CORRUPT, "not a profile store (schema version " + version + ")"};
    return false;
}

bool CreateSchema(sqlite3* db, Failure& failure) {
    // One transaction, so a kill in between cannot leave a table without its version mark.
    char* message = nullptr;
    int rc = sqlite3_exec(db,
                          "BEGIN;"
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
                          " WITHOUT ROWID;"
                          "PRAGMA user_version = 1;"
                          "COMMIT;",
                          nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    failure = {rc, message ? message : sqlite3_errstr(rc)};
    sqlite3_free(message);
    return false;
}

// A main file cut short by a few bytes passes quick_check, its last page's tail reading as zeros.
bool WholePages(sqlite3* db, const std::string& path, Failure& failure) {
    if (path == ":memory:") return true;
    std::string pageSize;
    if (!QueryFirst(db, "PRAGMA page_size", pageSize, failure)) return false;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    const std::uintmax_t page = std::stoull(pageSize);
    if (ec || page == 0 || size % page == 0) return true;
    failure = {SQLITE_CORRUPT, std::to_string(size) + " bytes are not a whole number of " + pageSize + "-byte pages"};
    return false;
}

Database TryOpen(const std::string& path, Failure& failure) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(FileName(path).c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw); // SQLite hands out a handle even when opening fails; it must be closed all the same
    if (rc != SQLITE_OK) {
        failure = raw ? FailureOf(raw) : Failure{rc, sqlite3_errstr(rc)};
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, BusyTimeoutMs);
    // Until the file has passed every check, closing must not fold its WAL into it: a file that fails is
    // moved aside exactly as it was found.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::string result;
    if (!WholePages(raw, path, failure)) return nullptr;
    // quick_check walks every page, so a truncated or scrambled file is caught now, not at some later read.
    if (!QueryFirst(raw, "PRAGMA quick_check", result, failure)) return nullptr;
    if (result != "ok") {
        failure = {SQLITE_CORRUPT, "quick_check: " + result};
        return nullptr;
    }
    if (sqlite3_db_readonly(raw, "main") == 1) {
        failure = {SQLITE_READONLY, "the file is read-only"};
        return nullptr;
    }
    bool isNew = false;
    if (!CheckSchema(raw, isNew, failure)) return nullptr;
    // WAL with synchronous=NORMAL: a commit is in the OS before the call returns, so it survives the
    // process being killed; only a power loss can take the last commits.
    if (!QueryFirst(raw, "PRAGMA journal_mode = WAL", result, failure) ||
        !QueryFirst(raw, "PRAGMA synchronous = NORMAL", result, failure) || (isNew && !CreateSchema(raw, failure)))
        return nullptr;
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return db;
}

// The values of a file this run may read but not write, copied into memory so that play goes on.
Database ReadOnlyCopy(const std::string& path) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(FileName(path).c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    Database file(raw);
    Failure failure;
    Database memory = TryOpen(":memory:", failure);
    if (!file || !memory) return nullptr;
    bool isNew = false;
    if (!CheckSchema(file.get(), isNew, failure) || isNew) return nullptr;
    sqlite3_backup* backup = sqlite3_backup_init(memory.get(), "main", file.get(), "main");
    if (!backup) return nullptr;
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    return rc == SQLITE_DONE ? std::move(memory) : nullptr;
}

std::string LocalTimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the file and its WAL companions to <path>.corrupt-<local time>[-n]; returns the new name, or
// nothing with `error` set. The WAL must go along: left behind, it would be replayed into the fresh store.
std::optional<std::string> MoveAside(const std::string& path, std::string& error) {
    const std::string base = path + ".corrupt-" + LocalTimeStamp();
    std::string aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n)
        aside = base + "-" + std::to_string(n);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string from = path + suffix;
        if (*suffix && !fs::exists(from, ec)) continue;
        fs::rename(from, aside + suffix, ec);
        if (ec) {
            error = "cannot rename " + from + ": " + ec.message();
            return std::nullopt;
        }
    }
    return aside;
}

} // namespace

OpenedStore OpenStoreFile(const std::string& path) {
    Failure failure;
    if (Database db = TryOpen(path, failure)) return {std::move(db), path};

    std::string problem = failure.Message;
    std::error_code ec;
    if (!IsDamaged(failure) && fs::is_regular_file(path, ec)) {
        // Busy, read-only or not ours to open: the file is whole, so it stays exactly where it is.
        if (Database copy = ReadOnlyCopy(path)) {
            Log::Error("Profile store " + path + " cannot be written (" + problem +
                       "); its values are read, and this run's changes are kept in memory only");
            return {std::move(copy), ":memory:"};
        }
    } else if (fs::is_regular_file(path, ec)) {
        std::string moveError;
        if (std::optional<std::string> aside = MoveAside(path, moveError)) {
            Log::Error("Profile store " + path + " cannot be used (" + failure.Message + "); moved it to " + *aside +
                       " and started a fresh one");
            if (Database db = TryOpen(path, failure)) return {std::move(db), path};
            problem = "a fresh store cannot be made either: " + failure.Message;
        } else {
            problem += "; " + moveError;
        }
    }
    Log::Error("Profile store " + path + " cannot be used (" + problem +
               "); this run's saved values are kept in memory only");
    Database memory = TryOpen(":memory:", failure);
    if (!memory) Log::Error("Profile store: not even an in-memory store can be made (" + failure.Message + ")");
    return {std::move(memory), ":memory:"};
}

} // namespace engine::store
