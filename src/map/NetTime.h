#pragma once

#include "core/RecordOf.h"

#include <cstdint>

#include <string>

// The cloud service's time answer: milliseconds since 1970-01-01 00:00 UTC, and when asked at a run's
// start, the run's start token.
struct NetTime {
    int64_t time = 0;
    std::string token;
};

template <class V, RecordOf<NetTime> R> void Fields(V& v, R& r) {
    v("time", r.time);
    v("token", r.token);
}
