#pragma once

namespace cloud {

// The statements both stores run. Parameters are numbered $1, $2, ... in the order they first appear, which
// SQLite and PostgreSQL read alike; nothing a client sends is ever part of the text.
struct CloudSql {
    static constexpr const char* addScore =
        "INSERT INTO scores(player_id, score, nickname, hero_id, souls, uploaded_at, verified, run) "
        "VALUES($1, $2, $3, $4, $5, $6, $7, $8)";
    static constexpr const char* addDeepest =
        "INSERT INTO deepest(player_id, score, nickname, hero_id, souls, uploaded_at, verified, run, floor) "
        "VALUES($1, $2, $3, $4, $5, $6, $7, $8, $9)";
    static constexpr const char* addDaily =
        "INSERT INTO daily(player_id, score, nickname, hero_id, souls, uploaded_at, verified, run, floor, date) "
        "VALUES($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)";
    // The rankings: $1 the hero (the day on the daily board), $2 the least verified flag listed (0 or 1).
    static constexpr const char* bestScores =
        "SELECT player_id, score, nickname, hero_id, souls, verified FROM scores "
        "WHERE hero_id = $1 AND verified >= $2 ORDER BY score DESC, seq LIMIT $3";
    static constexpr const char* deepestRuns =
        "SELECT player_id, score, nickname, hero_id, souls, verified, floor FROM deepest "
        "WHERE hero_id = $1 AND verified >= $2 ORDER BY floor DESC, score DESC, seq LIMIT $3";
    static constexpr const char* dailyRuns =
        "SELECT player_id, score, nickname, hero_id, souls, verified, floor FROM daily "
        "WHERE date = $1 AND verified >= $2 ORDER BY floor DESC, score DESC, seq LIMIT $3";
    // The record of one row of a ranking, in the ranking's own order.
    static constexpr const char* scoreRun = "SELECT run FROM scores WHERE hero_id = $1 AND verified >= $2 "
                                            "ORDER BY score DESC, seq LIMIT 1 OFFSET $3";
    static constexpr const char* deepestRun = "SELECT run FROM deepest WHERE hero_id = $1 AND verified >= $2 "
                                              "ORDER BY floor DESC, score DESC, seq LIMIT 1 OFFSET $3";
    static constexpr const char* dailyRun = "SELECT run FROM daily WHERE date = $1 AND verified >= $2 "
                                            "ORDER BY floor DESC, score DESC, seq LIMIT 1 OFFSET $3";
    static constexpr const char* claimToken =
        "INSERT INTO used_tokens(nonce, used_at) VALUES($1, $2) ON CONFLICT (nonce) DO NOTHING";
    // What no upload or try can need any more: tokens used before the oldest that may still be presented,
    // and daily tries of days before the one asked for now.
    static constexpr const char* forgetTokens = "DELETE FROM used_tokens WHERE used_at < $1";
    static constexpr const char* forgetTries = "DELETE FROM daily_attempts WHERE date < $1";
    static constexpr const char* claimDaily =
        "INSERT INTO daily_attempts(date, player_id) VALUES($1, $2) ON CONFLICT (date, player_id) DO NOTHING";
    // The store's schema version (none: a store made before versions were kept, or a new one).
    static constexpr const char* versionTable = "CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)";
    static constexpr const char* schemaVersion = "SELECT coalesce(max(version), 0) FROM schema_version";
    static constexpr const char* forgetVersion = "DELETE FROM schema_version";
    static constexpr const char* keepVersion = "INSERT INTO schema_version(version) VALUES($1)";
    static constexpr const char* takeUse =
        "UPDATE codes SET uses_left = uses_left - 1 WHERE code = $1 AND uses_left > 0 RETURNING value";
    static constexpr const char* recordRedemption =
        "INSERT INTO redemptions(code, redeemed_at) VALUES($1, $2)";
    // The outer test of collected_at makes a second, concurrent completion of the same row change nothing.
    // SQLite runs one writer at a time, so each completion finds the oldest row still open.
    static constexpr const char* collect =
        "UPDATE redemptions SET collected_at = $1 WHERE collected_at IS NULL AND seq = "
        "(SELECT seq FROM redemptions WHERE code = $2 AND collected_at IS NULL ORDER BY seq LIMIT 1)";
    // PostgreSQL runs completions side by side: each locks the oldest open row no other has locked, so
    // concurrent completions mark different rows instead of all waiting on one and then changing nothing.
    static constexpr const char* collectLocking =
        "UPDATE redemptions SET collected_at = $1 WHERE seq = "
        "(SELECT seq FROM redemptions WHERE code = $2 AND collected_at IS NULL ORDER BY seq LIMIT 1 "
        "FOR UPDATE SKIP LOCKED)";
    // A request id is claimed in the transaction that does its work. A repeat finds it claimed and reads the
    // first answer; a concurrent twin waits on the key until the first commits, then does the same.
    static constexpr const char* claimRequest =
        "INSERT INTO answered_requests(function, request_id, redeemed, value, answered_at) "
        "VALUES($1, $2, 0, 0, $3) ON CONFLICT (function, request_id) DO NOTHING";
    static constexpr const char* firstAnswer =
        "SELECT redeemed, value FROM answered_requests WHERE function = $1 AND request_id = $2";
    static constexpr const char* keepAnswer =
        "UPDATE answered_requests SET redeemed = $1, value = $2 WHERE function = $3 AND request_id = $4";
    // One redemption per player and code: the claim is taken before the use and given back when no use was.
    static constexpr const char* claimPlayerCode =
        "INSERT INTO player_redemptions(code, player_id) VALUES($1, $2) ON CONFLICT (code, player_id) DO NOTHING";
    static constexpr const char* dropPlayerCode =
        "DELETE FROM player_redemptions WHERE code = $1 AND player_id = $2";
    static constexpr const char* addCode = "INSERT INTO codes(code, value, uses_left, created_at) "
                                           "VALUES($1, $2, $3, $4) ON CONFLICT (code) DO NOTHING";
    static constexpr const char* codes =
        "SELECT c.code, c.value, c.uses_left, "
        "(SELECT count(*) FROM redemptions r WHERE r.code = c.code), "
        "(SELECT count(*) FROM redemptions r WHERE r.code = c.code AND r.collected_at IS NOT NULL) "
        "FROM codes c ORDER BY c.seq";
};

} // namespace cloud
