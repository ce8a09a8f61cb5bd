#pragma once

#include "cloud/CloudSql.h"

#include <cstdint>
#include <string>

namespace cloud {

// Brings a store's tables to the newest version, in one transaction: the version it holds is read, the
// migrations after it are run in order, and the new version is kept. A store at the newest version changes
// nothing; one of a newer service than this is refused, not touched.
class SchemaMigrations {
  public:
    template <class Connection> static bool Apply(Connection& connection, std::string& error);

    // The store version `Connection`'s migrations lead to.
    template <class Connection> static int64_t Newest() {
        return static_cast<int64_t>(Connection::migrations.size());
    }

    // The version the store holds (0 before the first migration), or -1 when it cannot be read.
    template <class Connection> static int64_t Version(Connection& connection) {
        auto query = connection.Prepare(CloudSql::schemaVersion);
        if (!query || !query.Next()) return -1;
        const int64_t version = query.Int(0);
        query.Next();
        return query.Done() ? version : -1;
    }

  private:
    template <class Connection> static bool Migrate(Connection& connection, std::string& error);
};

template <class Connection> bool SchemaMigrations::Migrate(Connection& connection, std::string& error) {
    if (!connection.Run(CloudSql::versionTable)) return false;
    const int64_t version = Version(connection);
    if (version < 0) return false;
    if (version > Newest<Connection>()) {
        error = "the store is of version " + std::to_string(version) + ", newer than this service's " +
                std::to_string(Newest<Connection>()) + "; run the newer service";
        return false;
    }
    if (version == Newest<Connection>()) return true;
    for (int64_t next = version; next < Newest<Connection>(); ++next) {
        if (!connection.Run(Connection::migrations[static_cast<size_t>(next)])) {
            error = "migration " + std::to_string(next + 1) + " failed: " + connection.Error();
            return false;
        }
    }
    if (!connection.Run(CloudSql::forgetVersion)) return false;
    auto keep = connection.Prepare(CloudSql::keepVersion);
    if (!keep) return false;
    keep.Bind(1, Newest<Connection>());
    keep.Next();
    return keep.Done();
}

template <class Connection> bool SchemaMigrations::Apply(Connection& connection, std::string& error) {
    if (!connection.Run(Connection::beginMigration)) {
        error = "cannot lock the store to set up its tables: " + connection.Error();
        return false;
    }
    if (Migrate(connection, error) && connection.Run("COMMIT")) return true;
    if (error.empty()) error = "cannot set up the tables: " + connection.Error();
    connection.Run("ROLLBACK");
    return false;
}

} // namespace cloud
