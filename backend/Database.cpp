/*
 * Picks the SQLite or PostgreSQL backend from the address's prefix and refuses other addresses
 * with DatabaseError.
 */
#include "backend/Database.h"

#include "backend/PostgresDatabase.h"
#include "backend/SqliteDatabase.h"

namespace backend {

std::unique_ptr<Database> OpenDatabase(const std::string& address, int connections) {
    static const std::string sqlite = "sqlite:";
    // "sqlite:backend.db" opens "backend.db"; a bare "sqlite:" has no path and falls through to
    // the throw.
    if (address.rfind(sqlite, 0) == 0 && address.size() > sqlite.size())
        return OpenSqliteDatabase(address.substr(sqlite.size()), connections);
    if (address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0)
        return OpenPostgresDatabase(address, connections);
    throw DatabaseError(DatabaseError::Kind::Failed, "a database is sqlite:PATH or postgresql://...");
}

} // namespace backend
