#pragma once

#include "cloud/RunVerifier.h"

#include <string>

// What a replay found, as one line of text, so that two replays of a record can be compared: the verdict,
// the run's seed, hero, difficulty, floor, end and souls, and its score after a few durations.
inline std::string ReplayOutcome(const cloud::ReplayedRun& run) {
    std::string out = (run.ok ? "ok " : "refused ") + run.error + " seed " + std::to_string(run.seed) +
                      " hero " + std::to_string(run.heroId) + " difficulty " +
                      std::to_string(run.difficulty) + " floor " + std::to_string(run.floor) +
                      (run.won ? " won" : " fell") + " souls";
    for (const auto& [id, amount] : run.souls)
        out += " " + std::to_string(id) + "x" + std::to_string(amount);
    for (const int64_t minutes : {0, 30, 45, 46, 61, 100, 1440})
        out += " " + std::to_string(run.scoreAfter ? run.scoreAfter(minutes) : -1);
    return out;
}
