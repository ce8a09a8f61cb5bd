#pragma once

#include "cloud/CloudStore.h"
#include "cloud/ConnectionPool.h"

#include <functional>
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

    std::optional<bool> AddScore(Board board, const ScoreEntry& entry, int64_t uploadedAt,
                                 const RequestKeys& keys) override;
    std::optional<std::vector<ScoreEntry>> BestScores(const RankingQuery& query, int limit) override;
    std::optional<std::string> RunAt(const RankingQuery& query, int row) override;
    std::optional<bool> ClaimToken(const std::string& nonce, int64_t at, int64_t forgetBefore) override;
    std::optional<bool> ClaimDailyAttempt(const std::string& date, const std::string& playerId) override;
    std::optional<Redemption> Redeem(const std::string& code, int64_t at, const RequestKeys& keys) override;
    std::optional<bool> Collect(const std::string& code, int64_t at, const RequestKeys& keys) override;
    bool AddCode(const std::string& code, int32_t value, int32_t uses, std::string& error) override;
    std::optional<std::vector<RewardCode>> Codes() override;

  private:
    explicit SqlCloudStore(const std::string& target);
    typename ConnectionPool<Connection>::Lease Borrow();
    // Binds a ranking's board key ($1), least verified flag ($2) and `last` ($3: the limit or the row).
    template <class Query> static void BindRanking(Query& query, const RankingQuery& ranking, int64_t last);
    // Forgets what `forget` finds before `before`, then inserts a claim row (its values bound in order), in
    // one transaction: true when the row was new.
    template <class Before, class... Values>
    std::optional<bool> Claim(const char* forget, const Before& before, const char* sql, const Values&... values);
    static std::optional<Redemption> TakeUse(Connection& connection, const std::string& code, int64_t at);
    // TakeUse, once per player when `playerId` is not empty.
    static std::optional<Redemption> TakePlayersUse(Connection& connection, const std::string& code, int64_t at,
                                                    const std::string& playerId);
    using Work = std::function<std::optional<Redemption>()>;
    // Runs `work` once per request id of `function` (each time when the id is empty): a repeated id gets the
    // answer its first run gave, and nothing runs.
    static std::optional<Redemption> Once(Connection& connection, const std::string& function,
                                          const std::string& requestId, int64_t at, const Work& work);

    ConnectionPool<Connection> _pool;
    std::unique_ptr<typename Connection::Writes> _writes;
};

} // namespace cloud
