/*
 * Picks a dialect's migrations and named statements out of the compiled-in SQL files, where a
 * leading digit in the file name marks a migration.
 */
#include "backend/SqlFiles.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace backend {

std::vector<Migration> MigrationsOf(const std::string& dialect) {
    std::vector<Migration> migrations;
    for (const SqlFile& file : SqlFiles()) {
        if (file.Dialect != dialect || file.Name.empty() || !std::isdigit(static_cast<unsigned char>(file.Name[0])))
            continue;
        // stoi stops at the first non-digit, so "012_x.sql" is version 12.
        migrations.push_back({std::stoi(file.Name), file.Text});
    }
    std::sort(migrations.begin(), migrations.end(), [](const Migration& a, const Migration& b) { return a.Version < b.Version; });
    return migrations;
}

std::map<std::string, std::string> StatementsOf(const std::string& dialect) {
    static const std::string marker = "-- name: ";
    std::map<std::string, std::string> statements;
    for (const SqlFile& file : SqlFiles()) {
        if (file.Dialect != dialect || file.Name != "statements.sql") continue;
        std::istringstream lines(file.Text);
        std::string line, name;
        while (std::getline(lines, line)) {
            // Text before the first marker is dropped. Each line gets its newline back, since a
            // "--" comment would otherwise swallow the SQL after it.
            if (line.rfind(marker, 0) == 0) name = line.substr(marker.size());
            else if (!name.empty() && !line.empty()) statements[name] += line + "\n";
        }
    }
    return statements;
}

} // namespace backend
