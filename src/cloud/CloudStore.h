#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cloud {

// One uploaded run. `souls` is the run's soul list as JSON text, kept exactly as it was accepted. `floor`
// (from 1) is the floor the run reached; the deepest-floor and daily boards keep it. `verified` when the
// service's own replay of the run's record gave what was sent; `run` is that record (base64), kept so that
// others can watch the run ("" for runs uploaded without one).
struct ScoreEntry {
    std::string id;
    int32_t score = 0;
    std::string nickname;
    int32_t heroId = 0;
    std::string souls = "[]";
    int32_t floor = 0;
    bool verified = false;
    std::string run;
    std::string date; // the daily board's day, "YYYY-MM-DD"
};

// The two boards of every hero: runs that conquered the stair by their ending score, and every run by the
// floor it reached; and each day's challenge board, of every hero, ranked as the deepest-floor board.
enum class Board { ending, deepest, daily };

// One ranking: a hero's board, or the daily board of `date`. `verifiedOnly` leaves out unverified runs
// (the daily board never lists them).
struct RankingQuery {
    Board board = Board::ending;
    int32_t heroId = 0;
    std::string date;
    bool verifiedOnly = false;
};

// A reward code with its value and how it has been used so far.
struct RewardCode {
    std::string code;
    int32_t value = 0;
    int32_t usesLeft = 0;
    int32_t redeemed = 0;
    int32_t collected = 0;
};

// Reward codes are matched without regard to case: each is stored and looked up in upper case (a phone
// keyboard that starts a word small must not make a code fail).
inline std::string CodeKey(std::string code) {
    for (char& c : code)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return code;
}

// The outcome of one redemption try: `redeemed` when a use was taken (and `value` granted).
struct Redemption {
    bool redeemed = false;
    int32_t value = 0;
};

// What a client may add to a request that changes something: the id it made for this attempt (a repeat
// is answered as the first time and changes nothing) and, for a redemption, the player's id (one
// redemption per player and code). Either may be empty: old clients send neither.
struct RequestKeys {
    std::string requestId;
    std::string playerId;
};

// Where the service keeps runs and reward codes. Implementations are safe to call from many threads at
// once; every operation is one transaction. An operation that could not reach the store returns nothing
// (or false) and the caller answers with a server error.
class CloudStore {
  public:
    virtual ~CloudStore() = default;

    // Keeps one run on `board` (never replaces an earlier one) unless `keys.requestId` was answered before.
    // `uploadedAt` is in ms since 1970 UTC. Answers whether the run kept is verified: for a repeated request
    // id, the first upload's (a resent upload's token is spent, but its first answer stands).
    virtual std::optional<bool> AddScore(Board board, const ScoreEntry& entry, int64_t uploadedAt,
                                         const RequestKeys& keys) = 0;
    // The best `limit` runs of a ranking, without their records. Ending: best score first, equal scores by
    // earlier upload. Deepest and daily: deepest floor first, then best score, then earlier upload.
    virtual std::optional<std::vector<ScoreEntry>> BestScores(const RankingQuery& query, int limit) = 0;
    // The record of the run at `row` (from 0) of that ranking: "" when that run has none or there is no
    // such row.
    virtual std::optional<std::string> RunAt(const RankingQuery& query, int row) = 0;

    // Marks a start token's nonce used at `at`: true the first time, false when it was used before. Tokens
    // used before `forgetBefore` (too old to be presented again) are forgotten.
    virtual std::optional<bool> ClaimToken(const std::string& nonce, int64_t at, int64_t forgetBefore) = 0;
    // Takes the player's one attempt at `date`'s challenge: true the first time, false after. The tries of
    // earlier days are forgotten (only the day's own challenge is handed out).
    virtual std::optional<bool> ClaimDailyAttempt(const std::string& date, const std::string& playerId) = 0;

    // Takes one use of `code` when it has one left (and the player has not redeemed it yet), recording the
    // redemption in the same transaction; a request id answered before gets its first answer again.
    virtual std::optional<Redemption> Redeem(const std::string& code, int64_t at, const RequestKeys& keys) = 0;
    // Marks the oldest uncollected redemption of `code` collected; false when there was none to mark.
    // A request id collected before marks nothing more.
    virtual std::optional<bool> Collect(const std::string& code, int64_t at, const RequestKeys& keys) = 0;

    // Creates a code; false with `error` set when it exists already or the store failed.
    virtual bool AddCode(const std::string& code, int32_t value, int32_t uses, std::string& error) = 0;
    // Every code in order of creation.
    virtual std::optional<std::vector<RewardCode>> Codes() = 0;
};

} // namespace cloud
