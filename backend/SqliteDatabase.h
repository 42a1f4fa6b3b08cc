#pragma once
#include "backend/Database.h"

namespace backend {

// WAL, so readers never wait for the writer; one connection per concurrent statement.
std::unique_ptr<Database> OpenSqliteDatabase(const std::string& path, int connections);

} // namespace backend
