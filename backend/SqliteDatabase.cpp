/*
 * Runs SQL on a SQLite file behind the dialect-neutral pool and migrations. Each connection has
 * its own handle and prepared statements, and the connections of one database share a mutex that
 * Run takes for statements that write. Run binds the values, steps through the rows as text and
 * resets the statement for its next use. The mutex reaches only this process's connections;
 * against other processes the busy timeout applies.
 */
#include "backend/SqliteDatabase.h"

#include <sqlite3.h>

#include <mutex>

#include "backend/PooledDatabase.h"

namespace backend {
namespace {

using Kind = DatabaseError::Kind;

class SqliteConnection {
public:
    SqliteConnection(const std::string& path, const std::map<std::string, std::string>& statements, std::mutex& writing)
        : _writing(writing) {
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
            // sqlite3_open_v2 usually hands back a handle even when it fails, to carry the
            // message, and that handle has to be closed.
            std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
            sqlite3_close(_db);
            throw DatabaseError(Kind::Failed, "cannot open " + path + ": " + message);
        }
        // Waiting a little on another writer beats failing a request; WAL lets readers run beside it.
        sqlite3_busy_timeout(_db, 5000);
        try {
            // foreign_keys is set per connection and is normally off by default; without it SQLite
            // reports no foreign key errors, which Store::ReportLevel relies on.
            Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
            Prepare(statements);
        } catch (...) {
            // The destructor does not run when the constructor throws, so the statements prepared
            // so far are finalized here.
            Close();
            throw;
        }
    }

    ~SqliteConnection() { Close(); }

    void Execute(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            std::string text = message ? message : sqlite3_errmsg(_db);
            sqlite3_free(message);
            throw DatabaseError(Kind::Failed, text);
        }
    }

    std::vector<SqlRow> Run(const std::string& name, const std::vector<SqlValue>& values) {
        auto found = _statements.find(name);
        if (found == _statements.end()) throw DatabaseError(Kind::Failed, "no statement " + name);
        sqlite3_stmt* statement = found->second;
        // SQLite has one writer at a time; waiting our turn here is much faster than its busy handler,
        // which sleeps in steps of milliseconds.
        std::unique_lock<std::mutex> writer;
        if (!sqlite3_stmt_readonly(statement)) writer = std::unique_lock(_writing);
        sqlite3_reset(statement);
        // A reset keeps the old bindings, so they are cleared separately.
        sqlite3_clear_bindings(statement);
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Parameters count from 1: values[0] binds to parameter 1.
            int at = static_cast<int>(i) + 1;
            if (const auto* number = std::get_if<std::int64_t>(&values[i])) sqlite3_bind_int64(statement, at, *number);
            else {
                const std::string& text = std::get<std::string>(values[i]);
                sqlite3_bind_text(statement, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            }
        }
        std::vector<SqlRow> rows;
        int step;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            SqlRow row;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const unsigned char* text = sqlite3_column_text(statement, column);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
            rows.push_back(std::move(row));
        }
        if (step != SQLITE_DONE) {
            // The extended code tells a foreign key failure from other constraint failures, which
            // share one primary code.
            Kind kind = sqlite3_extended_errcode(_db) == SQLITE_CONSTRAINT_FOREIGNKEY ? Kind::ForeignKey : Kind::Failed;
            std::string message = sqlite3_errmsg(_db);
            sqlite3_reset(statement);
            throw DatabaseError(kind, name + ": " + message);
        }
        sqlite3_reset(statement);
        return rows;
    }

    // A local file has no link to drop, so PooledDatabase::Run keeps the connection after an
    // error.
    bool Broken() const { return false; }

    std::int64_t Number(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw DatabaseError(Kind::Failed, sqlite3_errmsg(_db));
        std::int64_t value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
        sqlite3_finalize(statement);
        return value;
    }

private:
    void Close() {
        // Statements go first: sqlite3_close refuses a handle that still has unfinalized ones.
        for (auto& [name, statement] : _statements) sqlite3_finalize(statement);
        sqlite3_close(_db);
    }

    void Prepare(const std::map<std::string, std::string>& statements) {
        for (const auto& [name, sql] : statements) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v3(_db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
                throw DatabaseError(Kind::Failed, "statement " + name + ": " + sqlite3_errmsg(_db));
            _statements.emplace(name, statement);
        }
    }

    std::mutex& _writing;
    sqlite3* _db = nullptr;
    std::map<std::string, sqlite3_stmt*> _statements;
};

} // namespace

std::unique_ptr<Database> OpenSqliteDatabase(const std::string& path, int connections) {
    auto writing = std::make_shared<std::mutex>();
    // The lambda shares ownership of the mutex, since each connection keeps only a reference to
    // it.
    auto connect = [path, writing](const auto& statements) { return std::make_unique<SqliteConnection>(path, statements, *writing); };
    // BEGIN IMMEDIATE takes the write lock at once, so a second server waits, up to the 5000 ms
    // timeout, before it reads the version.
    return std::make_unique<PooledDatabase<SqliteConnection>>("sqlite", connect, connections, "BEGIN IMMEDIATE");
}

} // namespace backend
