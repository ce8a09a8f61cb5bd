/*
 * Picks the storage backend from the location's prefix: a PostgreSQL URL goes straight to a
 * connection, while any other non-empty text is a file path that must pass the salvage check
 * before SQLite opens it.
 */
#include "cloud/OpenStore.h"

#include "cloud/PostgresConnection.h"
#include "cloud/SqlCloudStore.h"
#include "cloud/SqliteConnection.h"
#include "cloud/SqliteSalvage.h"

#include <filesystem>

namespace cloud {

bool IsPostgres(const std::string& location) {
    return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0;
}

std::unique_ptr<CloudStore> OpenStore(const std::string& location, std::string& error) {
    if (IsPostgres(location)) return SqlCloudStore<PostgresConnection>::Open(location, error);
    if (location.empty()) {
        error = "no database file given";
        return nullptr;
    }
    const std::filesystem::path folder = std::filesystem::path(location).parent_path();
    std::error_code ec;
    // The `ec` overload reports a file-system failure without throwing.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (!SqliteSalvage::Check(location, error)) return nullptr;
    return SqlCloudStore<SqliteConnection>::Open(location, error);
}

} // namespace cloud
