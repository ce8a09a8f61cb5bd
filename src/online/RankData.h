#pragma once

#include "core/RecordOf.h"
#include "map/SoulData.h"

#include <cstdint>
#include <string>
#include <vector>

// One finished run on a hero's leaderboard, as the cloud service lists it.
struct RankInfo {
    std::string id; // the player's identifier
    int32_t score = 0;
    std::string nickname;
    std::string heroId; // the hero id as text
    std::vector<SoulData> souls;
    int32_t floor = 0; // the floor the run reached, on the deepest-floor and daily boards
    bool verified = false; // the service replayed the run's record and found the same end
    std::string run;       // the run's record (base64), when asked for by row
};

// The answer of "node-app": a hero's runs, best first; asked for one row, also that run's record.
struct RankData {
    std::vector<RankInfo> data;
    std::string run;
};

template <class V, RecordOf<RankInfo> R> void Fields(V& v, R& r) {
    v("id", r.id);
    v("score", r.score);
    v("nickname", r.nickname);
    v("heroId", r.heroId);
    v("souls", r.souls);
    v("floor", r.floor);
    v("verified", r.verified);
    v("run", r.run);
}

template <class V, RecordOf<RankData> R> void Fields(V& v, R& r) {
    v("data", r.data);
    v("run", r.run);
}
