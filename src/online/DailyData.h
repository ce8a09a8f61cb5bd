#pragma once

#include "core/RecordOf.h"

#include <cstdint>
#include <string>

// The day's challenge as the cloud service answers "GetDaily": the same run for everyone that UTC day.
// `token` is the start token of the player's one try, uploaded with the run; once the player has tried
// that day, `attempted` is true and there is no token.
struct DailyData {
    std::string date; // "YYYY-MM-DD"
    int64_t seed = 0;
    int32_t hero = 0;
    int32_t difficulty = 0;
    std::string token;
    bool attempted = false;
};

template <class V, RecordOf<DailyData> R> void Fields(V& v, R& r) {
    v("date", r.date);
    v("seed", r.seed);
    v("hero", r.hero);
    v("difficulty", r.difficulty);
    v("token", r.token);
    v("attempted", r.attempted);
}
