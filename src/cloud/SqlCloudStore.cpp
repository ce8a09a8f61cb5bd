/*
 * Stores scores, reward codes, and the claims of tokens, daily attempts and request ids in SQL,
 * with one template serving both SQLite and PostgreSQL. Reads borrow a connection from the pool;
 * changes are passed to `_writes` as a function that works on the connection it is given and
 * returns whether all its steps went through. Changes that carry a request id pass through Once,
 * which answers a repeat from the stored first answer. Throughout, an empty optional means the
 * store failed, while false, an empty list or an unredeemed result is a proper answer.
 */
#include "cloud/SqlCloudStore.h"

#include "cloud/CloudSql.h"
#include "cloud/DirectWrites.h"
#include "cloud/PostgresConnection.h"
#include "cloud/SchemaMigrations.h"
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
// Runs a statement that answers no rows, its values bound in order: how many rows it changed, or nothing when
// it could not run.
template <class Connection, class... Values>
std::optional<int> Execute(Connection& connection, const char* sql, const Values&... values) {
    // A statement without rows is finished after one Next, so Done is the test of success. No row
    // changed is a success too and gives 0, which callers must keep apart from the empty result of
    // a failure.
    auto statement = connection.Prepare(sql);
    if (!statement) return std::nullopt;
    int position = 0;
    (statement.Bind(++position, values), ...);
    statement.Next();
    if (!statement.Done()) return std::nullopt;
    return statement.Changes();
}

} // namespace

// The target is copied into the function, because the pool calls it after the constructor's
// argument may be gone.
template <class Connection>
SqlCloudStore<Connection>::SqlCloudStore(const std::string& target)
    : _pool([target](std::string& error) { return Connection::Open(target, error); }) {}

template <class Connection>
std::unique_ptr<SqlCloudStore<Connection>> SqlCloudStore<Connection>::Open(const std::string& target,
                                                                           std::string& error) {
    std::unique_ptr<SqlCloudStore> store(new SqlCloudStore(target));
    auto connection = store->_pool.Borrow(error);
    if (!connection) return nullptr;
    // The tables are brought up to date before the writer is opened and before a caller gets the
    // store, so no other method meets an older schema.
    if (!SchemaMigrations::Apply(*connection, error)) return nullptr;
    store->_writes = Connection::Writes::Open(store->_pool, target, error);
    if (!store->_writes) return nullptr;
    return store;
}

template <class Connection> SqlCloudStore<Connection>::~SqlCloudStore() = default;

// The reason for a failure ends in the log; the caller sees just an empty lease and must test it
// before use.
template <class Connection> typename ConnectionPool<Connection>::Lease SqlCloudStore<Connection>::Borrow() {
    std::string error;
    auto connection = _pool.Borrow(error);
    if (!connection) engine::Log::Error("cloud store: " + error);
    return connection;
}

template <class Connection>
std::optional<bool> SqlCloudStore<Connection>::AddScore(Board board, const ScoreEntry& entry, int64_t uploadedAt,
                                                        const RequestKeys& keys) {
    // The three statements share places 1 to 8. The deepest and daily boards add the floor at 9,
    // and the daily one the date at 10, so a change to these places has to be made in step with
    // the SQL.
    const char* sql = board == Board::ending ? CloudSql::addScore
                      : board == Board::deepest ? CloudSql::addDeepest
                                                : CloudSql::addDaily;
    std::optional<Redemption> added;
    const bool done = _writes->Run(
        [&](Connection& connection) {
            added = Once(connection, "SetScore", keys.requestId, uploadedAt, [&]() -> std::optional<Redemption> {
                auto query = connection.Prepare(sql);
                if (!query) return std::nullopt;
                query.Bind(1, entry.id).Bind(2, entry.score).Bind(3, entry.nickname).Bind(4, entry.heroId);
                query.Bind(5, entry.souls).Bind(6, uploadedAt).Bind(7, int64_t{entry.verified}).Bind(8, entry.run);
                if (board != Board::ending) query.Bind(9, entry.floor);
                if (board == Board::daily) query.Bind(10, entry.date);
                query.Next();
                if (!query.Done()) return std::nullopt;
                // The answer kept for a repeat of the request id: whether this run is verified.
                return Redemption{entry.verified, 0};
            });
            return added.has_value();
        },
        !keys.requestId.empty());
    // `added` is set inside the function, before Run has reported its own outcome, so it does not
    // prove by itself that the score was kept.
    if (!done || !added) return std::nullopt;
    // For a repeated request id this is the first upload's answer, whatever `entry.verified` says
    // now.
    return added->redeemed;
}

// Claims the request id, does the work, then stores its answer beside the claim; the caller must
// run all of it inside one write. For example, a redemption worth 50 first finds its id new, takes
// a use and stores {true, 50}. Sent again with the same id, it changes no row in the claim and
// gets {true, 50} back without `work` being called, so no second use is taken.
template <class Connection>
std::optional<Redemption> SqlCloudStore<Connection>::Once(Connection& connection, const std::string& function,
                                                          const std::string& requestId, int64_t at,
                                                          const Work& work) {
    // Without an id a repeat cannot be recognised, and each call does its work anew.
    if (requestId.empty()) return work();
    {
        const auto claimed = Execute(connection, CloudSql::claimRequest, function, requestId, at);
        if (!claimed) return std::nullopt;
        if (*claimed == 0) {
            auto first = connection.Prepare(CloudSql::firstAnswer);
            if (!first) return std::nullopt;
            first.Bind(1, function).Bind(2, requestId);
            Redemption answer;
            // Next is called again after the one expected row, so that Done can confirm the
            // statement ended without an error.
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
    // No answer is stored for failed work. The empty result makes the caller's function return
    // false, so the failure is not passed off as a first answer.
    if (!result) return std::nullopt;
    if (!Execute(connection, CloudSql::keepAnswer, int64_t{result->redeemed}, int64_t{result->value}, function,
                 requestId))
        return std::nullopt;
    return result;
}

// BestScores and RunAt share these three places: hero or date, the verified-only flag, and `last`,
// which is the number of rows for the one and the row wanted for the other.
template <class Connection>
template <class Query>
void SqlCloudStore<Connection>::BindRanking(Query& query, const RankingQuery& ranking, int64_t last) {
    if (ranking.board == Board::daily)
        query.Bind(1, ranking.date);
    else
        query.Bind(1, ranking.heroId);
    // The daily board lists verified runs only.
    query.Bind(2, int64_t{ranking.verifiedOnly || ranking.board == Board::daily}).Bind(3, last);
}

template <class Connection>
std::optional<std::vector<ScoreEntry>> SqlCloudStore<Connection>::BestScores(const RankingQuery& ranking,
                                                                             int limit) {
    // The board's numeric value is the index, so the order must follow the Board enum; a new board
    // needs an entry here and in RunAt.
    static constexpr const char* sql[] = {CloudSql::bestScores, CloudSql::deepestRuns, CloudSql::dailyRuns};
    auto connection = Borrow();
    if (!connection) return std::nullopt;
    auto query = connection->Prepare(sql[static_cast<int>(ranking.board)]);
    if (!query) return std::nullopt;
    BindRanking(query, ranking, limit);
    std::vector<ScoreEntry> entries;
    while (query.Next()) {
        ScoreEntry& e = entries.emplace_back();
        e.id = query.Text(0);
        e.score = static_cast<int32_t>(query.Int(1));
        e.nickname = query.Text(2);
        e.heroId = static_cast<int32_t>(query.Int(3));
        e.souls = query.Text(4);
        e.verified = query.Int(5) != 0;
        // The ending board's floor is not read and keeps its default.
        if (ranking.board != Board::ending) e.floor = static_cast<int32_t>(query.Int(6));
        e.date = ranking.date;
    }
    // Next returns false at the end and on an error alike. Without this test a read that broke off
    // would pass for a short ranking.
    if (!query.Done()) {
        engine::Log::Error("cloud store: cannot read hero " + std::to_string(ranking.heroId) +
                           "'s ranking: " + connection->Error());
        return std::nullopt;
    }
    return entries;
}

template <class Connection>
std::optional<std::string> SqlCloudStore<Connection>::RunAt(const RankingQuery& ranking, int row) {
    static constexpr const char* sql[] = {CloudSql::scoreRun, CloudSql::deepestRun, CloudSql::dailyRun};
    auto connection = Borrow();
    if (!connection) return std::nullopt;
    auto query = connection->Prepare(sql[static_cast<int>(ranking.board)]);
    if (!query) return std::nullopt;
    BindRanking(query, ranking, row);
    // Stays empty when the ranking has no such row, which is an answer and not a failure.
    std::string run;
    if (query.Next()) {
        run = query.Text(0);
        query.Next();
    }
    if (!query.Done()) return std::nullopt;
    return run;
}

// Forgets old claims and makes the new one within one write. True means the claim was made now,
// false that it changed no row because it was there before; a caller must not take the empty
// result for either.
template <class Connection>
template <class Before, class... Values>
std::optional<bool> SqlCloudStore<Connection>::Claim(const char* forget, const Before& before, const char* sql,
                                                     const Values&... values) {
    std::optional<int> changed;
    const bool done = _writes->Run(
        [&](Connection& connection) {
            // The condition asks whether the forgetting ran, not whether it removed something:
            // zero rows forgotten still holds a value and lets the claim go ahead.
            changed = Execute(connection, forget, before) ? Execute(connection, sql, values...) : std::nullopt;
            return changed.has_value();
        },
        true);
    if (!done || !changed) return std::nullopt;
    return *changed > 0;
}

// True for a nonce's first use, false for a repeat. A nonce that has been forgotten can be claimed
// again, so `forgetBefore` must not reach tokens that would still be accepted.
template <class Connection>
std::optional<bool> SqlCloudStore<Connection>::ClaimToken(const std::string& nonce, int64_t at,
                                                          int64_t forgetBefore) {
    return Claim(CloudSql::forgetTokens, forgetBefore, CloudSql::claimToken, nonce, at);
}

// The date is used twice: to forget earlier tries and, with the player, as the new claim. A second
// try by the same player on that date gets false.
template <class Connection>
std::optional<bool> SqlCloudStore<Connection>::ClaimDailyAttempt(const std::string& date,
                                                                 const std::string& playerId) {
    return Claim(CloudSql::forgetTries, date, CloudSql::claimDaily, date, playerId);
}

// The use taken and the redemption recorded commit together or not at all; the update's test of uses_left
// under the write lock (SQLite) or the row lock (PostgreSQL) lets only as many tries through as there are
// uses.
template <class Connection>
std::optional<Redemption> SqlCloudStore<Connection>::TakeUse(Connection& connection, const std::string& code,
                                                             int64_t at) {
    Redemption result;
    {
        // The braces end this statement before the next one is prepared on the same connection.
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
    // A code that is unknown or has no use left is a normal refusal: nothing is recorded, and the
    // result goes back as unredeemed.
    if (!result.redeemed) return result;
    if (!Execute(connection, CloudSql::recordRedemption, code, at)) return std::nullopt;
    return result;
}

// Adds a limit of one redemption per player and code on top of TakeUse. The player's claim comes
// first, so a player who already had the code is turned away before a use is taken.
template <class Connection>
std::optional<Redemption> SqlCloudStore<Connection>::TakePlayersUse(Connection& connection, const std::string& code,
                                                                    int64_t at, const std::string& playerId) {
    // Without a player id there is nobody to hold the limit against, and the code's own uses are
    // the only bound.
    if (playerId.empty()) return TakeUse(connection, code, at);
    const auto claimed = Execute(connection, CloudSql::claimPlayerCode, code, playerId);
    if (!claimed) return std::nullopt;
    if (*claimed == 0) return Redemption{};
    const auto result = TakeUse(connection, code, at);
    if (!result || result->redeemed) return result;
    // The refusal is returned as a success, so the write is kept and would keep the player's claim
    // with it. Unless it is dropped here, a player who tried a code without uses left would stay
    // shut out even if the code later had some.
    if (!Execute(connection, CloudSql::dropPlayerCode, code, playerId)) return std::nullopt;
    return result;
}

template <class Connection>
std::optional<Redemption> SqlCloudStore<Connection>::Redeem(const std::string& code, int64_t at,
                                                            const RequestKeys& keys) {
    std::optional<Redemption> result;
    const bool done = _writes->Run(
        [&](Connection& connection) {
            // Once has to be the outer step. Were the player's claim tested first, a repeat of a
            // successful request would meet its own claim and be told it redeemed nothing, instead
            // of getting the first answer.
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
                              // The connection type says whether it locks rows and so which
                              // statement is run; both take the time first and the code second,
                              // and both must count the marks they make as changed rows.
                              const auto changed = Execute(
                                  connection, Connection::lockingRows ? CloudSql::collectLocking : CloudSql::collect,
                                  at, code);
                              if (!changed) return std::nullopt;
                              Redemption result;
                              result.redeemed = *changed > 0;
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
                // The message is taken here because the connection is at hand only inside this
                // function.
                error = connection.Error();
                return false;
            }
            // The code is stored in the form CodeKey gives it, so later lookups must use that form
            // as well.
            query.Bind(1, CodeKey(code)).Bind(2, value).Bind(3, uses).Bind(4, NowMs());
            query.Next();
            if (!query.Done()) {
                error = connection.Error();
                return false;
            }
            // An existing code changes no row. The function still returns true, since the store
            // did its part, and the duplicate is reported after Run.
            added = query.Changes() > 0;
            return true;
        },
        false);
    if (!done) {
        // An error set inside the function is more exact and stays; this text covers a Run that
        // failed without one.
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
    // A list that broke off is thrown away whole, so a caller does not take it for all the codes.
    if (!query.Done()) return std::nullopt;
    return codes;
}

// The member templates are defined in this source file, so other code can link only against the
// connection types instantiated here; a further one needs its own line.
template class SqlCloudStore<SqliteConnection>;
template class SqlCloudStore<PostgresConnection>;

} // namespace cloud
