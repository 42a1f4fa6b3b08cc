/*
 * Keeps ints, floats and strings by key in an SQLite table. The constructor prepares the
 * statements once; reads of a key go through Store::Read, changes through Store::Execute, and
 * InUse resets the statement after each use. WriteTogether puts several writes into one
 * transaction, and Execute tells it through TogetherFailed that one went wrong. Failed statements
 * are logged, not reported to the caller, and with no database open the getters return their
 * defaults.
 */
#include "engine/Prefs.h"

#include <bit>
#include <cstdint>
#include <optional>

#include "engine/Log.h"
#include "engine/store/StoreFile.h"

namespace engine {
namespace {

using store::Statement;

// On failure raw stays null, so the caller gets an empty Statement; Execute, Read and All test for
// that before use. The persistent flag tells SQLite that the statement will be kept for long.
Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK)
        Log::Error(std::string("Prefs: cannot prepare \"") + sql + "\": " + sqlite3_errmsg(db));
    return Statement(raw);
}

// Leaves a cached statement ready for its next use on every way out of the scope. The bindings are
// cleared too because text is bound without a copy and must not outlive the caller's string.
class InUse {
public:
    explicit InUse(sqlite3_stmt* statement) : _statement(statement) {}
    ~InUse() {
        // A SELECT left standing on a row would keep its read transaction open.
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    InUse(const InUse&) = delete;
    InUse& operator=(const InUse&) = delete;

private:
    sqlite3_stmt* _statement;
};

// The length is given, so SQLite does not look for a terminating NUL. Parameter indices start at
// 1, while the column indices in ColumnText start at 0.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* statement, int index) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    // Copied at once, because SQLite's pointer holds only until the statement moves on or is
    // reset. A NULL column reads as "".
    return text ? std::string(text, sqlite3_column_bytes(statement, index)) : std::string();
}

// Floats are stored as their 32-bit pattern: SQLite keeps reals as doubles and turns NaN into NULL.
std::int64_t FloatBits(float value) { return std::bit_cast<std::uint32_t>(value); }
// The pattern passes through an unsigned 32-bit number, so the stored integer is not negative:
// -1.0f is kept as 3212836864. That is beyond an int, which is why floats are bound and read as
// 64-bit.
float FloatFromBits(std::int64_t bits) { return std::bit_cast<float>(static_cast<std::uint32_t>(bits)); }

// The row the statement stands on, as columns key, type, value. The stored type code is the
// ValueType's number; a code we do not know reads as no entry.
std::optional<Prefs::Entry> ReadEntry(sqlite3_stmt* statement) {
    Prefs::Entry entry{ColumnText(statement, 0), Prefs::ValueType::Int, 0, 0.0f, ""};
    switch (sqlite3_column_int(statement, 1)) {
    case static_cast<int>(Prefs::ValueType::Int):
        entry.IntValue = sqlite3_column_int(statement, 2);
        break;
    case static_cast<int>(Prefs::ValueType::Float):
        entry.Type = Prefs::ValueType::Float;
        entry.FloatValue = FloatFromBits(sqlite3_column_int64(statement, 2));
        break;
    case static_cast<int>(Prefs::ValueType::String):
        entry.Type = Prefs::ValueType::String;
        entry.StringValue = ColumnText(statement, 2);
        break;
    default:
        return std::nullopt;
    }
    return entry;
}

} // namespace

struct Prefs::Store {
    std::string Path;
    // Declared before the statements: members are destroyed in reverse order, so the statements go
    // before the connection they were prepared on.
    store::Database Db;
    // Prepared once for the store's lifetime; null only when there is no database at all.
    Statement Select;
    Statement Upsert;
    Statement Delete;
    Statement DeleteAll;
    Statement SelectAll;
    int TogetherDepth = 0;      // nested WriteTogether calls
    bool TogetherFailed = false; // a write inside the open transaction failed

    // `key` is null for an action on the whole store.
    void LogFailure(const char* action, const std::string* key, const char* reason) const {
        std::string subject = key ? " \"" + *key + "\"" : "";
        Log::Error(std::string("Prefs: ") + action + subject + " in " + Path + " failed: " + reason);
    }

    // Binds and steps a statement that returns no rows; autocommit makes it durable before this returns.
    template <class Bind>
    void Execute(sqlite3_stmt* statement, const char* action, const std::string* key, Bind bind) {
        if (!statement) return LogFailure(action, key, "no store is open");
        InUse use(statement);
        bind(statement);
        if (sqlite3_step(statement) == SQLITE_DONE) return;
        // The message is read while the statement still stands at its failure; use resets it on
        // leaving the function.
        LogFailure(action, key, sqlite3_errmsg(Db.get()));
        // Marks the open group as failed. A later write that succeeds returns earlier and does not
        // clear the mark.
        TogetherFailed = TogetherDepth > 0;
    }

    bool Run(const char* sql, const char* action) {
        // Silent without a database, as there is no connection to ask for an error.
        if (!Db) return false;
        if (sqlite3_exec(Db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        LogFailure(action, nullptr, sqlite3_errmsg(Db.get()));
        return false;
    }

    // Fills key and type and leaves the third parameter to bindValue. The row is replaced whole,
    // so writing a key with another type changes its type too.
    template <class BindValue>
    void Write(const std::string& key, ValueType type, BindValue bindValue) {
        Execute(Upsert.get(), "writing", &key, [&](sqlite3_stmt* statement) {
            BindText(statement, 1, key);
            sqlite3_bind_int(statement, 2, static_cast<int>(type));
            bindValue(statement, 3);
        });
    }

    std::optional<Entry> Read(const std::string& key) const {
        sqlite3_stmt* statement = Select.get();
        if (!statement) return std::nullopt;
        InUse use(statement);
        BindText(statement, 1, key);
        int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) return ReadEntry(statement);
        // SQLITE_DONE here just means that the key is absent, which is no error. A real failure is
        // logged, yet the caller gets the same empty result for both.
        if (rc != SQLITE_DONE) LogFailure("reading", &key, sqlite3_errmsg(Db.get()));
        return std::nullopt;
    }
};

Prefs::Prefs(std::string path) : _store(std::make_unique<Store>()) {
    store::OpenedStore opened = store::OpenStoreFile(path);
    _store->Path = std::move(opened.PathInUse);
    _store->Db = std::move(opened.Db);
    sqlite3* db = _store->Db.get();
    // Without a connection the statements stay null, and the methods below cope with that.
    if (!db) return;
    _store->Select = Prepare(db, "SELECT key, type, value FROM prefs WHERE key = ?1");
    _store->Upsert = Prepare(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)");
    _store->Delete = Prepare(db, "DELETE FROM prefs WHERE key = ?1");
    _store->DeleteAll = Prepare(db, "DELETE FROM prefs");
    _store->SelectAll = Prepare(db, "SELECT key, type, value FROM prefs ORDER BY key");
}

// Defined here, where Store is complete, because unique_ptr must see the whole type to delete it.
Prefs::~Prefs() = default;

int Prefs::GetInt(const std::string& key, int defaultValue) const {
    std::optional<Entry> entry = _store->Read(key);
    // Types are not converted: a key holding the string "5" gives the default here.
    return entry && entry->Type == ValueType::Int ? entry->IntValue : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) const {
    std::optional<Entry> entry = _store->Read(key);
    return entry && entry->Type == ValueType::Float ? entry->FloatValue : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
    std::optional<Entry> entry = _store->Read(key);
    return entry && entry->Type == ValueType::String ? entry->StringValue : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
    _store->Write(key, ValueType::Int, [value](sqlite3_stmt* s, int index) { sqlite3_bind_int(s, index, value); });
}

void Prefs::SetFloat(const std::string& key, float value) {
    _store->Write(key, ValueType::Float,
                  [value](sqlite3_stmt* s, int index) { sqlite3_bind_int64(s, index, FloatBits(value)); });
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    _store->Write(key, ValueType::String, [&value](sqlite3_stmt* s, int index) { BindText(s, index, value); });
}

void Prefs::WriteTogether(const std::function<void()>& writes) {
    // A nested call joins the outer transaction, since SQLite does not nest BEGIN. When BEGIN
    // itself fails, the writes still run, each committing by itself, and the raised depth keeps
    // calls nested in them from trying BEGIN again. IMMEDIATE takes the write lock up front, so a
    // busy database shows before the first write.
    if (_store->TogetherDepth > 0 || !_store->Run("BEGIN IMMEDIATE", "starting a transaction")) {
        ++_store->TogetherDepth;
        writes();
        --_store->TogetherDepth;
        return;
    }
    _store->TogetherDepth = 1;
    // Clears a mark that writes made after a failed BEGIN may have left.
    _store->TogetherFailed = false;
    writes();
    _store->TogetherDepth = 0;
    // One failed write undoes the group: if the second of three fails, the first and third are
    // rolled back too. A failed COMMIT can leave the transaction open, and the rollback ends it.
    if (_store->TogetherFailed || !_store->Run("COMMIT", "committing writes made together"))
        _store->Run("ROLLBACK", "rolling back writes made together");
}

// True for a value of whichever known type; a row with an unknown type code counts as absent.
bool Prefs::HasKey(const std::string& key) const { return _store->Read(key).has_value(); }

void Prefs::DeleteKey(const std::string& key) {
    _store->Execute(_store->Delete.get(), "deleting", &key,
                    [&key](sqlite3_stmt* statement) { BindText(statement, 1, key); });
}

void Prefs::DeleteAll() {
    _store->Execute(_store->DeleteAll.get(), "deleting every key", nullptr, [](sqlite3_stmt*) {});
}

std::vector<Prefs::Entry> Prefs::All() const {
    std::vector<Entry> entries;
    sqlite3_stmt* statement = _store->SelectAll.get();
    if (!statement) return entries;
    InUse use(statement);
    int rc;
    // Rows with an unknown type code are skipped. The loop ends on the last row or on an error,
    // and after an error the entries read so far are still returned.
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        if (std::optional<Entry> entry = ReadEntry(statement)) entries.push_back(std::move(*entry));
    if (rc != SQLITE_DONE) _store->LogFailure("listing every key", nullptr, sqlite3_errmsg(_store->Db.get()));
    return entries;
}

const std::string& Prefs::Path() const { return _store->Path; }

} // namespace engine
