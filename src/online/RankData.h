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
    int32_t floor = 0; // the floor the run reached, on the deepest-floor board
};

// The answer of "node-app": a hero's runs, best first.
struct RankData {
    std::vector<RankInfo> data;
};

template <class V, RecordOf<RankInfo> R> void Fields(V& v, R& r) {
    v("id", r.id);
    v("score", r.score);
    v("nickname", r.nickname);
    v("heroId", r.heroId);
    v("souls", r.souls);
    v("floor", r.floor);
}

template <class V, RecordOf<RankData> R> void Fields(V& v, R& r) {
    v("data", r.data);
}
