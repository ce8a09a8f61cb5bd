#pragma once

#include "cloud/CloudStore.h"
#include "cloud/ConnectionPool.h"

#include <memory>
#include <optional>
#include <string>

namespace cloud {

// The store over an SQL database: the same tables and statements on SQLite and on PostgreSQL, which differ
// only in their `Connection` (how to open one, the schema's column types, how a writing transaction
// begins, how writes reach the database). Each worker thread borrows its own connection from the pool to
// read; writes go through `Connection::Writes`.
template <class Connection> class SqlCloudStore : public CloudStore {
  public:
    // Connects to `target` (a file or a connection URL) and makes sure the tables exist; nullptr with
    // `error` set when it cannot.
    static std::unique_ptr<SqlCloudStore> Open(const std::string& target, std::string& error);
    ~SqlCloudStore() override;

    bool AddScore(const ScoreEntry& entry, int64_t uploadedAt) override;
    std::optional<std::vector<ScoreEntry>> BestScores(int32_t heroId, int limit) override;
    std::optional<Redemption> Redeem(const std::string& code, int64_t at) override;
    std::optional<bool> Collect(const std::string& code, int64_t at) override;
    bool AddCode(const std::string& code, int32_t value, int32_t uses, std::string& error) override;
    std::optional<std::vector<RewardCode>> Codes() override;

  private:
    explicit SqlCloudStore(const std::string& target);
    typename ConnectionPool<Connection>::Lease Borrow();
    static std::optional<Redemption> TakeUse(Connection& connection, const std::string& code, int64_t at);

    ConnectionPool<Connection> _pool;
    std::unique_ptr<typename Connection::Writes> _writes;
};

} // namespace cloud
