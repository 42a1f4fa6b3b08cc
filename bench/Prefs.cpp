// The key-value store against a bare SQLite upsert and select on the same kind of file (WAL,
// synchronous=NORMAL). Each benchmark times the store, then the bare version for as many operations,
// and reports bare_ns (the bare time per operation) and vs_bare (store time / bare time).
#include "engine/Prefs.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <sqlite3.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A file in the temp folder, removed with its WAL companions before and after.
class TempFile {
public:
    explicit TempFile(const std::string& name)
        : _path((fs::temp_directory_path() / ("otagh-bench-" + std::to_string(getpid()) + "-" + name)).string()) {
        Remove();
    }
    ~TempFile() { Remove(); }
    const std::string& Path() const { return _path; }

private:
    void Remove() const {
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(_path + suffix, ec);
    }
    std::string _path;
};

// The least a store can do: one table, two cached statements, no type column and no checks.
class BareStore {
public:
    explicit BareStore(const std::string& path) {
        sqlite3_open(path.c_str(), &_db);
        sqlite3_exec(_db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1, &_upsert, nullptr);
        sqlite3_prepare_v2(_db, "SELECT value FROM kv WHERE key = ?1", -1, &_select, nullptr);
    }
    ~BareStore() {
        sqlite3_finalize(_upsert);
        sqlite3_finalize(_select);
        sqlite3_close(_db);
    }
    BareStore(const BareStore&) = delete;
    BareStore& operator=(const BareStore&) = delete;

    void SetInt(const std::string& key, int value) {
        BindKey(_upsert, key);
        sqlite3_bind_int(_upsert, 2, value);
        StepAndReset(_upsert);
    }
    void SetString(const std::string& key, const std::string& value) {
        BindKey(_upsert, key);
        sqlite3_bind_text(_upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        StepAndReset(_upsert);
    }
    int GetInt(const std::string& key) {
        BindKey(_select, key);
        int value = sqlite3_step(_select) == SQLITE_ROW ? sqlite3_column_int(_select, 0) : 0;
        sqlite3_reset(_select);
        return value;
    }

private:
    static void BindKey(sqlite3_stmt* statement, const std::string& key) {
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    }
    static void StepAndReset(sqlite3_stmt* statement) {
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }

    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _select = nullptr;
};

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// operation(store, i) is called on engine::Prefs in the timed loop, then on the bare store as often.
template <class Operation>
void CompareWithBare(benchmark::State& state, Operation operation) {
    TempFile storeFile("store.db");
    TempFile bareFile("bare.db");
    engine::Prefs prefs(storeFile.Path());
    BareStore bare(bareFile.Path());
    prefs.SetInt("Coin", 200);
    bare.SetInt("Coin", 200);

    int i = 0;
    Clock::time_point start = Clock::now();
    for (auto _ : state) operation(prefs, i++);
    const double storeSeconds = SecondsSince(start);

    const auto iterations = static_cast<int>(state.iterations());
    start = Clock::now();
    for (i = 0; i < iterations; ++i) operation(bare, i);
    const double bareSeconds = SecondsSince(start);

    state.counters["bare_ns"] = bareSeconds / iterations * 1e9;
    state.counters["vs_bare"] = storeSeconds / bareSeconds;
}

void SetInt(benchmark::State& state) {
    CompareWithBare(state, [](auto& store, int i) { store.SetInt("Coin", i); });
}

void GetInt(benchmark::State& state) {
    CompareWithBare(state, [](auto& store, int) { benchmark::DoNotOptimize(store.GetInt("Coin")); });
}

void SetString(benchmark::State& state) {
    const std::string value = "ﻦﺷﻭﺭ, a typical short value";
    CompareWithBare(state, [&value](auto& store, int) { store.SetString("Languege", value); });
}

} // namespace

BENCHMARK(SetInt);
BENCHMARK(GetInt);
BENCHMARK(SetString);
