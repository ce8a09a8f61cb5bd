#pragma once

#include "cloud/CloudStore.h"

#include <memory>
#include <string>

namespace cloud {

// The store named by `location`: "postgresql://..." (or "postgres://...") for PostgreSQL, anything else a
// SQLite file (its folder made when missing). nullptr with `error` set when it cannot be opened.
std::unique_ptr<CloudStore> OpenStore(const std::string& location, std::string& error);

// True when `location` names a PostgreSQL database.
bool IsPostgres(const std::string& location);

} // namespace cloud
