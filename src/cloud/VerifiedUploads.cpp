/*
 * Decides whether an uploaded run earns its claimed place. Check reads the start token, has the
 * record replayed on the pool while the calling thread waits, compares the replay with the claim
 * in Matches, and claims the token's nonce last. The first step that fails settles the verdict,
 * and `why` is filled for unverified runs.
 */
#include "cloud/VerifiedUploads.h"

#include "engine/Json.h"

#include <algorithm>

namespace cloud {

namespace {
// The souls as an upload's accepted list is kept (RequestReader::Souls).
std::string SoulsText(const ReplayedRun& run) {
    // Matches compares this with the claim as plain text, so the order of the keys and of the
    // souls counts; the ordered JSON type keeps "id" before "amount".
    engine::ordered_json souls = engine::ordered_json::array();
    for (const auto& [id, amount] : run.souls)
        souls.push_back({{"id", id}, {"amount", amount}});
    return engine::Json::Dump(souls);
}

bool Refuse(std::string& why, const std::string& reason) {
    why = reason;
    return false;
}

// A replay's score is asked for any run the tokens still vouch for: up to their age.
VerifyRules WithScoreMinutes(VerifyRules rules) {
    // A maximum age of 24 hours gives 86400000 / 60000 + 1 = 1441 minutes.
    rules.limits.scoreMinutes = std::max(rules.limits.scoreMinutes, rules.tokenMaxAgeMs / 60000 + 1);
    return rules;
}
} // namespace

VerifiedUploads::VerifiedUploads(CloudStore& store, RunVerifier& verifier, const StartTokens& tokens,
                                 VerifyRules rules)
    : _store(store), _verifier(verifier), _tokens(tokens), _rules(WithScoreMinutes(rules)),
      _pool(std::max(rules.replayThreads, 1), rules.replayQueue) {}

std::optional<ReplayedRun> VerifiedUploads::Replay(std::string_view record) {
    // The job holds its own copy of the record's bytes, not the caller's view.
    auto result = _pool.Submit([this, bytes = std::string(record)] { return _verifier.Replay(bytes, _rules.limits); });
    if (!result) return std::nullopt;
    try {
        return result->get();
    } catch (const std::exception& e) {
        // A replay dropped at a stop, or one that threw: the run is simply not verified.
        ReplayedRun failed;
        failed.error = std::string("the replay failed: ") + e.what();
        return failed;
    }
}

Verdict VerifiedUploads::Check(Board board, const ScoreEntry& claim, std::string_view record,
                               const std::string& token, int64_t nowMs, const Daily* daily, std::string& why) {
    // The token first: a forged one costs no replay.
    const std::optional<StartToken> start = _tokens.Read(token, nowMs, _rules.tokenMaxAgeMs, &why);
    if (!start) return Verdict::unverified;
    const std::optional<ReplayedRun> run = Replay(record);
    if (!run) return Verdict::busy;
    if (!run->ok) {
        why = run->error;
        return Verdict::unverified;
    }
    if (!Matches(board, claim, *run, *start, nowMs, daily, why)) return Verdict::unverified;
    // The nonce is claimed only after everything else matched, so an upload turned away as busy or
    // mismatched does not use up its token.
    const std::optional<bool> first = _store.ClaimToken(start->nonce, nowMs, nowMs - _rules.tokenMaxAgeMs);
    if (!first) return Verdict::storeFailed;
    if (!*first) {
        why = "the start token was used before";
        return Verdict::unverified;
    }
    return Verdict::verified;
}

bool VerifiedUploads::Matches(Board board, const ScoreEntry& claim, const ReplayedRun& run,
                              const StartToken& token, int64_t nowMs, const Daily* daily, std::string& why) const {
    if (run.seed != token.seed) return Refuse(why, "the start token is for another run");
    if (daily && !token.daily) return Refuse(why, "the run was not started as the day's challenge");
    if (daily && (run.seed != daily->seed || run.heroId != daily->heroId || run.difficulty != daily->difficulty))
        return Refuse(why, "the run is not the day's challenge");
    // The day comes from the token's time, not the upload's, so a run may end and arrive after
    // midnight.
    if (daily && DailyChallenge::DateOf(token.issuedAt) != daily->date)
        return Refuse(why, "the run did not start on the challenge's day");
    if (run.heroId != claim.heroId) return Refuse(why, "the replay's hero differs");
    // The ending board asks for a win and leaves the floor uncompared; the other boards compare
    // the floor and do not ask for a win.
    if (board == Board::ending && !run.won) return Refuse(why, "the replay does not end in a win");
    if (board != Board::ending && run.floor != claim.floor) return Refuse(why, "the replay's floor differs");
    if (SoulsText(run) != claim.souls) return Refuse(why, "the replay's souls differ");
    // Whole minutes, rounded down; Read has already refused tokens later than nowMs, so the count
    // is not negative.
    if (!ScoreMatches(claim, run, (nowMs - token.issuedAt) / 60000))
        return Refuse(why, "the replay's score differs");
    return true;
}

// The claim stands when the run would have scored it with its end at most the grace before the upload.
bool VerifiedUploads::ScoreMatches(const ScoreEntry& claim, const ReplayedRun& run, int64_t minutes) const {
    if (!run.scoreAfter) return false;
    // Both ends are tried: 25 minutes with a grace of 10 tests 25 down to 15, and 4 minutes tests
    // 4 down to 0. The score must be equal, so a lower claim fails too.
    for (int64_t m = minutes; m >= std::max<int64_t>(0, minutes - _rules.graceMinutes); --m)
        if (run.scoreAfter(m) == claim.score) return true;
    return false;
}

} // namespace cloud
