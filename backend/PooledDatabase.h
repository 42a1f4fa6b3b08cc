#pragma once
// The part of a database that does not depend on the dialect: the pool and the migrations.
// Connection offers Execute(sql), Number(sql), Run(name, values) and Broken(); connect makes one with
// the named statements prepared (none for the one that migrates).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "backend/ConnectionPool.h"
#include "backend/Database.h"
#include "backend/SqlFiles.h"

namespace backend {

template <typename Connection>
class PooledDatabase : public Database {
public:
    // beginMigration opens a transaction that two servers starting together cannot both hold, so
    // they migrate one after the other.
    using Connect = std::function<std::unique_ptr<Connection>(const std::map<std::string, std::string>& statements)>;

    PooledDatabase(const std::string& dialect, Connect connect, int connections, const std::string& beginMigration)
        : _statements(StatementsOf(dialect)), _pool(connections, [this, connect] { return connect(_statements); }) {
        Migrate(*connect({}), dialect, beginMigration);
    }

    std::vector<SqlRow> Run(const std::string& statement, const std::vector<SqlValue>& values) override {
        auto connection = _pool.Acquire();
        try {
            return connection->Run(statement, values);
        } catch (const DatabaseError&) {
            // A dropped link fails this request; the next one gets a fresh connection.
            if (connection->Broken()) connection.Discard();
            throw;
        }
    }

private:
    static void Migrate(Connection& connection, const std::string& dialect, const std::string& begin) {
        connection.Execute(begin);
        try {
            connection.Execute("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY)");
            std::int64_t applied = connection.Number("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
            for (const Migration& migration : MigrationsOf(dialect)) {
                if (migration.Version <= applied) continue;
                connection.Execute(migration.Text);
                connection.Execute("INSERT INTO schema_migrations (version) VALUES (" + std::to_string(migration.Version) + ")");
            }
            connection.Execute("COMMIT");
        } catch (...) {
            connection.Execute("ROLLBACK");
            throw;
        }
    }

    std::map<std::string, std::string> _statements;
    ConnectionPool<Connection> _pool;
};

} // namespace backend
