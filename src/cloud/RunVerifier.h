#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cloud {

// How much one replay may take: a record holding more commands than a run can, or one that plays longer
// than this, is refused. `scoreMinutes`: the longest a run may have lasted for its score to be asked.
struct VerifyLimits {
    int maxCommands = 200000;
    double maxSeconds = 5.0;
    int64_t scoreMinutes = 24 * 60;
};

// What the service's own replay of a run record found.
struct ReplayedRun {
    bool ok = false;
    std::string error; // why the record was refused (damaged, another game version, over the limits)
    int64_t seed = 0;
    int32_t heroId = 0;
    int32_t difficulty = 0;
    int32_t floor = 0; // reached
    bool won = false;
    // The souls at the run's end, in the run's order: (id, amount).
    std::vector<std::pair<int32_t, int32_t>> souls;
    // The run's score had it lasted `minutes` from its start (the time counts for a win only).
    std::function<int32_t(int64_t minutes)> scoreAfter;
};

// Plays a run record with the game's rules. The service knows nothing of the game: the one who starts it
// hands it a verifier. Called from several replay threads at once (WorkerRunVerifier replays each in a
// worker process of its own).
class RunVerifier {
  public:
    virtual ~RunVerifier() = default;
    virtual ReplayedRun Replay(std::string_view record, const VerifyLimits& limits) = 0;
    // The game's heroes and difficulties, from which each day's challenge is drawn.
    virtual int Heroes() const = 0;
    virtual int Difficulties() const = 0;
};

} // namespace cloud
