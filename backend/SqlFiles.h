#pragma once
// The SQL of each dialect, compiled in from backend/sql/<dialect>/:
//   NNN_*.sql        numbered migrations, applied once each in order
//   statements.sql   the named statements ("-- name: X" before each), prepared per connection
#include <map>
#include <string>
#include <vector>

namespace backend {

struct SqlFile {
    std::string Dialect;
    std::string Name;
    std::string Text;
};

const std::vector<SqlFile>& SqlFiles();

struct Migration {
    int Version;
    std::string Text;
};

// Sorted by version. A file name without a leading number is not a migration.
std::vector<Migration> MigrationsOf(const std::string& dialect);
// Statement name to its SQL.
std::map<std::string, std::string> StatementsOf(const std::string& dialect);

} // namespace backend
