#pragma once

#include "core/ConfigManager.h"
#include "core/RecordOf.h"

#include <cstdint>
#include <string>
#include <vector>

// One finished run as the player's history keeps it.
struct PastRun {
    std::string id;      // made when the run ended; the upload and the clock's late answer find it by it
    int64_t endedAt = 0; // milliseconds since 1970-01-01 00:00 UTC
    int32_t heroId = 0;
    int32_t heroLevel = 0;
    int32_t difficulty = 0;
    int32_t floor = 1;     // the floor reached, counted from 1
    bool won = false;      // the stair conquered
    int32_t killer = -1;   // the enemy (actor id) whose turn it was when the hero fell; -1: none known
    int32_t score = 0;     // the ending's score for a win, the deepest board's score for a fall
    int32_t minutes = 0;   // how long the run took
    bool verified = false; // the service replayed its upload and found the same end
    std::string date;      // the daily challenge's day ("YYYY-MM-DD"), empty for any other run
    std::string record;    // the run's record (base64), empty when none was kept
    std::string uploadId;  // the request id of its score upload, once sent

    // Empty when every value is one a run can reach with this game data; otherwise what is wrong.
    std::string Problem(const ConfigManager& config) const;
};

// The stored history: a version, then the runs, oldest first.
struct PastRuns {
    int32_t version = 1;
    std::vector<PastRun> runs;

    std::string Problem(const ConfigManager& config) const;
};

template <class V, RecordOf<PastRun> R> void Fields(V& v, R& r) {
    v("id", r.id);
    v("endedAt", r.endedAt);
    v("heroId", r.heroId);
    v("heroLevel", r.heroLevel);
    v("difficulty", r.difficulty);
    v("floor", r.floor);
    v("won", r.won);
    v("killer", r.killer);
    v("score", r.score);
    v("minutes", r.minutes);
    v("verified", r.verified);
    v("date", r.date);
    v("record", r.record);
    v("uploadId", r.uploadId);
}

template <class V, RecordOf<PastRuns> R> void Fields(V& v, R& r) {
    v("version", r.version);
    v("runs", r.runs);
}
