#pragma once

#include "cloud/ConnectionPool.h"
#include "engine/Log.h"

#include <functional>
#include <memory>
#include <string>

namespace cloud {

// Writes as the database serves them best when it locks rows, not the whole file: each write runs at once
// on a borrowed connection, in a transaction of its own when it is more than one statement.
template <class Connection> class DirectWrites {
  public:
    // A write's statements; false when one of them failed.
    using Job = std::function<bool(Connection&)>;

    static std::unique_ptr<DirectWrites> Open(ConnectionPool<Connection>& pool, const std::string&,
                                              std::string&) {
        return std::unique_ptr<DirectWrites>(new DirectWrites(pool));
    }

    // Runs `job`; with `atomic`, its statements commit together or not at all. False when it failed.
    bool Run(const Job& job, bool atomic) {
        std::string error;
        auto connection = _pool.Borrow(error);
        if (!connection) {
            engine::Log::Error("cloud store: " + error);
            return false;
        }
        if (!atomic) return job(*connection);
        if (connection->Run(Connection::beginWrite) && job(*connection) && connection->Run("COMMIT"))
            return true;
        engine::Log::Error("cloud store: a write failed: " + connection->Error());
        if (!connection->Broken()) connection->Run("ROLLBACK");
        return false;
    }

  private:
    explicit DirectWrites(ConnectionPool<Connection>& pool) : _pool(pool) {}
    ConnectionPool<Connection>& _pool;
};

} // namespace cloud
