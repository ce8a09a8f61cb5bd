#pragma once

#include "cloud/CloudStore.h"
#include "cloud/DailyChallenge.h"
#include "cloud/ReplayPool.h"
#include "cloud/RunVerifier.h"
#include "cloud/StartTokens.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace cloud {

// How runs are verified: the replay threads and how many replays may wait for one, what one replay may
// take, how old a start token may be, and how long after a run's end its upload may come without its time
// score counting against it (an honest client uploads when the player presses the button, not at once).
struct VerifyRules {
    int replayThreads = 2;
    int replayQueue = 64;
    VerifyLimits limits;
    int64_t tokenMaxAgeMs = 24 * 3600 * 1000LL;
    int64_t graceMinutes = 10;
};

// What checking an upload's run came to.
enum class Verdict { verified, unverified, busy, storeFailed };

// Checks uploaded runs against their records: the start token must be the service's own, for the record's
// seed, not too old and never used before; the service's replay of the record (on the replay threads)
// must give the hero, souls, floor and score the upload claims, the time score counted from the token's
// time to the service's clock. A daily run must be that day's run.
class VerifiedUploads {
  public:
    VerifiedUploads(CloudStore& store, RunVerifier& verifier, const StartTokens& tokens, VerifyRules rules);

    // `record` is the run's record as bytes; `daily` the day's challenge for the daily board (else null).
    // `why` says what did not match (never the token itself).
    Verdict Check(Board board, const ScoreEntry& claim, std::string_view record, const std::string& token,
                  int64_t nowMs, const Daily* daily, std::string& why);

  private:
    // The replay on a replay thread; nothing when too many wait.
    std::optional<ReplayedRun> Replay(std::string_view record);
    bool Matches(Board board, const ScoreEntry& claim, const ReplayedRun& run, const StartToken& token,
                 int64_t nowMs, const Daily* daily, std::string& why) const;
    bool ScoreMatches(const ScoreEntry& claim, const ReplayedRun& run, int64_t minutes) const;

    CloudStore& _store;
    RunVerifier& _verifier;
    const StartTokens& _tokens;
    const VerifyRules _rules;
    ReplayPool<ReplayedRun> _pool;
};

} // namespace cloud
