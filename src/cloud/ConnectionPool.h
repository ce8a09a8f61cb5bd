#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace cloud {

// Database connections shared by the service's worker threads: a thread borrows one for an operation and
// hands it back afterwards, so each worker in effect keeps its own connection and its prepared statements.
// A connection is opened when none is idle; a broken one (`Broken()`) is closed instead of kept.
template <class Connection> class ConnectionPool {
  public:
    using Opener = std::function<std::unique_ptr<Connection>(std::string& error)>;

    // A borrowed connection; it goes back to the pool when the lease ends.
    class Lease {
      public:
        Lease(ConnectionPool* pool, std::unique_ptr<Connection> connection)
            : _pool(pool), _connection(std::move(connection)) {}
        Lease(Lease&&) = default;
        ~Lease() {
            if (_connection) _pool->GiveBack(std::move(_connection));
        }
        explicit operator bool() const { return _connection != nullptr; }
        Connection* operator->() const { return _connection.get(); }
        Connection& operator*() const { return *_connection; }

      private:
        ConnectionPool* _pool;
        std::unique_ptr<Connection> _connection;
    };

    explicit ConnectionPool(Opener open) : _open(std::move(open)) {}

    // An idle connection, or a new one; an empty lease (with `error` set) when none could be opened.
    Lease Borrow(std::string& error) {
        {
            std::lock_guard lock(_mutex);
            if (!_idle.empty()) {
                auto connection = std::move(_idle.back());
                _idle.pop_back();
                return Lease(this, std::move(connection));
            }
        }
        return Lease(this, _open(error));
    }

  private:
    void GiveBack(std::unique_ptr<Connection> connection) {
        if (connection->Broken()) return;
        std::lock_guard lock(_mutex);
        _idle.push_back(std::move(connection));
    }

    Opener _open;
    std::mutex _mutex;
    std::vector<std::unique_ptr<Connection>> _idle;
};

} // namespace cloud
