#include "cloud/SqlCloudStore.h"

#include "cloud/CloudSql.h"
#include "cloud/DirectWrites.h"
#include "cloud/PostgresConnection.h"
#include "cloud/SqliteConnection.h"
#include "cloud/SqliteWriter.h"
#include "engine/Log.h"

#include <chrono>

namespace cloud {

namespace {
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
} // namespace

template <class Connection>
SqlCloudStore<Connection>::SqlCloudStore(const std::string& target)
    : _pool([target](std::string& error) { return Connection::Open(target, error); }) {}

template <class Connection>
std::unique_ptr<SqlCloudStore<Connection>> SqlCloudStore<Connection>::Open(const std::string& target,
                                                                           std::string& error) {
    std::unique_ptr<SqlCloudStore> store(new SqlCloudStore(target));
    auto connection = store->_pool.Borrow(error);
    if (!connection) return nullptr;
    if (!connection->Run(Connection::schema)) {
        error = "cannot set up the tables: " + connection->Error();
        return nullptr;
    }
    store->_writes = Connection::Writes::Open(store->_pool, target, error);
    if (!store->_writes) return nullptr;
    return store;
}

template <class Connection> SqlCloudStore<Connection>::~SqlCloudStore() = default;

template <class Connection> typename ConnectionPool<Connection>::Lease SqlCloudStore<Connection>::Borrow() {
    std::string error;
    auto connection = _pool.Borrow(error);
    if (!connection) engine::Log::Error("cloud store: " + error);
    return connection;
}

template <class Connection>
bool SqlCloudStore<Connection>::AddScore(Board board, const ScoreEntry& entry, int64_t uploadedAt,
                                         const RequestKeys& keys) {
    const bool deepest = board == Board::deepest;
    return _writes->Run(
        [&](Connection& connection) {
            const auto added = Once(connection, "SetScore", keys.requestId, uploadedAt, [&]() -> std::optional<Redemption> {
                auto query = connection.Prepare(deepest ? CloudSql::addDeepest : CloudSql::addScore);
                if (!query) return std::nullopt;
                query.Bind(1, entry.id).Bind(2, entry.score).Bind(3, entry.nickname).Bind(4, entry.heroId);
                query.Bind(5, entry.souls).Bind(6, uploadedAt);
                if (deepest) query.Bind(7, entry.floor);
                query.Next();
                if (!query.Done()) return std::nullopt;
                return Redemption{};
            });
            return added.has_value();
        },
        !keys.requestId.empty());
}

template <class Connection>
std::optional<Redemption> SqlCloudStore<Connection>::Once(Connection& connection, const std::string& function,
                                                          const std::string& requestId, int64_t at,
                                                          const Work& work) {
    if (requestId.empty()) return work();
    {
        auto claim = connection.Prepare(CloudSql::claimRequest);
        if (!claim) return std::nullopt;
        claim.Bind(1, function).Bind(2, requestId).Bind(3, at);
        claim.Next();
        if (!claim.Done()) return std::nullopt;
        if (claim.Changes() == 0) {
            auto first = connection.Prepare(CloudSql::firstAnswer);
            if (!first) return std::nullopt;
            first.Bind(1, function).Bind(2, requestId);
            Redemption answer;
            if (first.Next()) {
                answer.redeemed = first.Int(0) != 0;
                answer.value = static_cast<int32_t>(first.Int(1));
                first.Next();
            }
            if (!first.Done()) return std::nullopt;
            return answer;
        }
    }
    const auto result = work();
    if (!result) return std::nullopt;
    auto keep = connection.Prepare(CloudSql::keepAnswer);
    if (!keep) return std::nullopt;
    keep.Bind(1, int64_t{result->redeemed}).Bind(2, result->value).Bind(3, function).Bind(4, requestId);
    keep.Next();
    if (!keep.Done()) return std::nullopt;
    return result;
}

template <class Connection>
std::optional<std::vector<ScoreEntry>> SqlCloudStore<Connection>::BestScores(Board board, int32_t heroId,
                                                                             int limit) {
    const bool deepest = board == Board::deepest;
    auto connection = Borrow();
    if (!connection) return std::nullopt;
    auto query = connection->Prepare(deepest ? CloudSql::deepestRuns : CloudSql::bestScores);
    if (!query) return std::nullopt;
    query.Bind(1, heroId).Bind(2, limit);
    std::vector<ScoreEntry> entries;
    while (query.Next()) {
        ScoreEntry& e = entries.emplace_back();
        e.id = query.Text(0);
        e.score = static_cast<int32_t>(query.Int(1));
        e.nickname = query.Text(2);
        e.heroId = static_cast<int32_t>(query.Int(3));
        e.souls = query.Text(4);
        if (deepest) e.floor = static_cast<int32_t>(query.Int(5));
    }
    if (!query.Done()) {
        engine::Log::Error("cloud store: cannot read hero " + std::to_string(heroId) +
                           "'s ranking: " + connection->Error());
        return std::nullopt;
    }
    return entries;
}

// The use taken and the redemption recorded commit together or not at all; the update's test of uses_left
// under the write lock (SQLite) or the row lock (PostgreSQL) lets only as many tries through as there are
// uses.
template <class Connection>
std::optional<Redemption> SqlCloudStore<Connection>::TakeUse(Connection& connection, const std::string& code,
                                                             int64_t at) {
    Redemption result;
    {
        auto take = connection.Prepare(CloudSql::takeUse);
        if (!take) return std::nullopt;
        take.Bind(1, code);
        if (take.Next()) {
            result.redeemed = true;
            result.value = static_cast<int32_t>(take.Int(0));
            take.Next();
        }
        if (!take.Done()) return std::nullopt;
    }
    if (!result.redeemed) return result;
    auto record = connection.Prepare(CloudSql::recordRedemption);
    if (!record) return std::nullopt;
    record.Bind(1, code).Bind(2, at);
    record.Next();
    if (!record.Done()) return std::nullopt;
    return result;
}

template <class Connection>
std::optional<Redemption> SqlCloudStore<Connection>::TakePlayersUse(Connection& connection, const std::string& code,
                                                                    int64_t at, const std::string& playerId) {
    if (playerId.empty()) return TakeUse(connection, code, at);
    {
        auto claim = connection.Prepare(CloudSql::claimPlayerCode);
        if (!claim) return std::nullopt;
        claim.Bind(1, code).Bind(2, playerId);
        claim.Next();
        if (!claim.Done()) return std::nullopt;
        if (claim.Changes() == 0) return Redemption{};
    }
    const auto result = TakeUse(connection, code, at);
    if (!result || result->redeemed) return result;
    auto drop = connection.Prepare(CloudSql::dropPlayerCode);
    if (!drop) return std::nullopt;
    drop.Bind(1, code).Bind(2, playerId);
    drop.Next();
    if (!drop.Done()) return std::nullopt;
    return result;
}

template <class Connection>
std::optional<Redemption> SqlCloudStore<Connection>::Redeem(const std::string& code, int64_t at,
                                                            const RequestKeys& keys) {
    std::optional<Redemption> result;
    const bool done = _writes->Run(
        [&](Connection& connection) {
            result = Once(connection, "RedeemRewards", keys.requestId, at,
                          [&] { return TakePlayersUse(connection, code, at, keys.playerId); });
            return result.has_value();
        },
        true);
    if (!done) return std::nullopt;
    return result;
}

// A repeated request id (a collection sent again after its answer was lost) marks nothing more; its first
// answer (whether a mark was made) is kept as a redemption's would be.
template <class Connection>
std::optional<bool> SqlCloudStore<Connection>::Collect(const std::string& code, int64_t at,
                                                       const RequestKeys& keys) {
    std::optional<Redemption> marked;
    const bool done = _writes->Run(
        [&](Connection& connection) {
            marked = Once(connection, "CompletionOfCollection", keys.requestId, at,
                          [&]() -> std::optional<Redemption> {
                              auto query = connection.Prepare(Connection::lockingRows ? CloudSql::collectLocking
                                                                                      : CloudSql::collect);
                              if (!query) return std::nullopt;
                              query.Bind(1, at).Bind(2, code);
                              query.Next();
                              Redemption result;
                              result.redeemed = query.Changes() > 0;
                              if (!query.Done()) return std::nullopt;
                              return result;
                          });
            return marked.has_value();
        },
        !keys.requestId.empty());
    if (!done || !marked) return std::nullopt;
    return marked->redeemed;
}

template <class Connection>
bool SqlCloudStore<Connection>::AddCode(const std::string& code, int32_t value, int32_t uses,
                                        std::string& error) {
    bool added = false;
    const bool done = _writes->Run(
        [&](Connection& connection) {
            auto query = connection.Prepare(CloudSql::addCode);
            if (!query) {
                error = connection.Error();
                return false;
            }
            query.Bind(1, CodeKey(code)).Bind(2, value).Bind(3, uses).Bind(4, NowMs());
            query.Next();
            if (!query.Done()) {
                error = connection.Error();
                return false;
            }
            added = query.Changes() > 0;
            return true;
        },
        false);
    if (!done) {
        if (error.empty()) error = "cannot reach the store";
        return false;
    }
    if (!added) error = "the code " + CodeKey(code) + " exists already";
    return added;
}

template <class Connection> std::optional<std::vector<RewardCode>> SqlCloudStore<Connection>::Codes() {
    auto connection = Borrow();
    if (!connection) return std::nullopt;
    auto query = connection->Prepare(CloudSql::codes);
    if (!query) return std::nullopt;
    std::vector<RewardCode> codes;
    while (query.Next()) {
        RewardCode& c = codes.emplace_back();
        c.code = query.Text(0);
        c.value = static_cast<int32_t>(query.Int(1));
        c.usesLeft = static_cast<int32_t>(query.Int(2));
        c.redeemed = static_cast<int32_t>(query.Int(3));
        c.collected = static_cast<int32_t>(query.Int(4));
    }
    if (!query.Done()) return std::nullopt;
    return codes;
}

template class SqlCloudStore<SqliteConnection>;
template class SqlCloudStore<PostgresConnection>;

} // namespace cloud
