#pragma once
#include "backend/Database.h"

namespace backend {

// address: a libpq connection URI ("postgresql://user@host/db", "postgresql:///db?host=/socket/dir").
std::unique_ptr<Database> OpenPostgresDatabase(const std::string& address, int connections);

} // namespace backend
