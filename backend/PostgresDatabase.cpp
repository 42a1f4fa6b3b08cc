/*
 * Runs SQL on PostgreSQL through libpq, behind the dialect-neutral pool. Each connection prepares
 * the named statements when it opens, so Run sends only a name and text values and gets rows of
 * text back. A failed call becomes a DatabaseError, and PooledDatabase then asks Broken whether to
 * drop the connection. Migrations use Execute and Number on a connection of their own, opened
 * without named statements.
 */
#include "backend/PostgresDatabase.h"

#include <libpq-fe.h>

#include "backend/PooledDatabase.h"

namespace backend {
namespace {

using Kind = DatabaseError::Kind;

// A result that clears itself.
struct Result {
    explicit Result(PGresult* result) : Value(result) {}
    // Two copies would clear the same PGresult twice.
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    ~Result() { PQclear(Value); }
    bool Ok() const {
        ExecStatusType status = PQresultStatus(Value);
        // Commands without rows report the first status and queries the second. A text of several
        // statements reports its last one, so "BEGIN; SELECT ..." ends in the second.
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    }
    PGresult* Value;
};

class PostgresConnection {
public:
    PostgresConnection(const std::string& address, const std::map<std::string, std::string>& statements)
        : _connection(PQconnectdb(address.c_str())) {
        if (PQstatus(_connection) != CONNECTION_OK) {
            // The text belongs to the connection, so it is copied before PQfinish frees it. The
            // destructor does not run for a constructor that throws, hence the explicit PQfinish.
            std::string message = PQerrorMessage(_connection);
            PQfinish(_connection);
            throw DatabaseError(Kind::Failed, "cannot connect to PostgreSQL: " + Trimmed(message));
        }
        // Keeps notices, such as the one for a table that CREATE TABLE IF NOT EXISTS finds in
        // place, from reaching stderr through libpq's default handler.
        Execute("SET client_min_messages = warning");
        for (const auto& [name, sql] : statements) {
            Result prepared(PQprepare(_connection, name.c_str(), sql.c_str(), 0, nullptr));
            if (!prepared.Ok()) {
                std::string message = PQerrorMessage(_connection);
                PQfinish(_connection);
                throw DatabaseError(Kind::Failed, "statement " + name + ": " + Trimmed(message));
            }
        }
    }

    ~PostgresConnection() { PQfinish(_connection); }

    bool Broken() const { return PQstatus(_connection) != CONNECTION_OK; }

    void Execute(const std::string& sql) {
        Result result(PQexec(_connection, sql.c_str()));
        if (!result.Ok()) throw DatabaseError(Kind::Failed, Trimmed(PQerrorMessage(_connection)));
    }

    std::vector<SqlRow> Run(const std::string& name, const std::vector<SqlValue>& values) {
        // Bound as text: the server reads each parameter as its column's type.
        std::vector<std::string> texts;
        texts.reserve(values.size());
        for (const SqlValue& value : values) {
            if (const auto* number = std::get_if<std::int64_t>(&value)) texts.push_back(std::to_string(*number));
            else texts.push_back(std::get<std::string>(value));
        }
        std::vector<const char*> pointers;
        // These pointers lead into texts, which must be full before they are taken and must
        // outlive the call.
        for (const std::string& text : texts) pointers.push_back(text.c_str());
        Result result(PQexecPrepared(_connection, name.c_str(), static_cast<int>(pointers.size()), pointers.data(),
                                     nullptr, nullptr, 0));
        if (!result.Ok()) {
            const char* state = PQresultErrorField(result.Value, PG_DIAG_SQLSTATE);
            // state is null when the error arose in libpq itself, such as a lost link.
            // Store::ReportLevel relies on ForeignKey to recognize an unknown player.
            Kind kind = state && std::string(state) == "23503" ? Kind::ForeignKey : Kind::Failed;
            throw DatabaseError(kind, name + ": " + Trimmed(PQerrorMessage(_connection)));
        }
        std::vector<SqlRow> rows;
        for (int row = 0; row < PQntuples(result.Value); ++row) {
            SqlRow columns;
            for (int column = 0; column < PQnfields(result.Value); ++column)
                columns.emplace_back(PQgetvalue(result.Value, row, column));
            rows.push_back(std::move(columns));
        }
        return rows;
    }

    std::int64_t Number(const std::string& sql) {
        Result result(PQexec(_connection, sql.c_str()));
        if (!result.Ok()) throw DatabaseError(Kind::Failed, Trimmed(PQerrorMessage(_connection)));
        return PQntuples(result.Value) > 0 ? std::stoll(PQgetvalue(result.Value, 0, 0)) : 0;
    }

private:
    static std::string Trimmed(std::string message) {
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
        return message;
    }

    PGconn* _connection;
};

} // namespace

std::unique_ptr<Database> OpenPostgresDatabase(const std::string& address, int connections) {
    auto connect = [address](const auto& statements) { return std::make_unique<PostgresConnection>(address, statements); };
    // The advisory lock lasts until the migration's COMMIT or ROLLBACK; a second server waits for
    // it, then reads the version the first one left.
    return std::make_unique<PooledDatabase<PostgresConnection>>("postgresql", connect, connections,
                                                                "BEGIN; SELECT pg_advisory_xact_lock(7470001)");
}

} // namespace backend
