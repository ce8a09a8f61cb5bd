#pragma once

namespace cloud {

// The statements both stores run. Parameters are numbered $1, $2, ... in the order they first appear, which
// SQLite and PostgreSQL read alike; nothing a client sends is ever part of the text.
struct CloudSql {
    static constexpr const char* addScore = "INSERT INTO scores(player_id, score, nickname, hero_id, souls, "
                                            "uploaded_at) VALUES($1, $2, $3, $4, $5, $6)";
    static constexpr const char* bestScores = "SELECT player_id, score, nickname, hero_id, souls FROM scores "
                                              "WHERE hero_id = $1 ORDER BY score DESC, seq LIMIT $2";
    static constexpr const char* takeUse =
        "UPDATE codes SET uses_left = uses_left - 1 WHERE code = $1 AND uses_left > 0 RETURNING value";
    static constexpr const char* recordRedemption =
        "INSERT INTO redemptions(code, redeemed_at) VALUES($1, $2)";
    // The outer test of collected_at makes a second, concurrent completion of the same row change nothing.
    static constexpr const char* collect =
        "UPDATE redemptions SET collected_at = $1 WHERE collected_at IS NULL AND seq = "
        "(SELECT seq FROM redemptions WHERE code = $2 AND collected_at IS NULL ORDER BY seq LIMIT 1)";
    static constexpr const char* addCode = "INSERT INTO codes(code, value, uses_left, created_at) "
                                           "VALUES($1, $2, $3, $4) ON CONFLICT (code) DO NOTHING";
    static constexpr const char* codes =
        "SELECT c.code, c.value, c.uses_left, "
        "(SELECT count(*) FROM redemptions r WHERE r.code = c.code), "
        "(SELECT count(*) FROM redemptions r WHERE r.code = c.code AND r.collected_at IS NOT NULL) "
        "FROM codes c ORDER BY c.seq";
};

} // namespace cloud
