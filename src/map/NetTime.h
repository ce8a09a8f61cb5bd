#pragma once

#include "core/RecordOf.h"

#include <cstdint>

// The cloud service's time answer: milliseconds since 1970-01-01 00:00 UTC.
struct NetTime {
    int64_t time = 0;
};

template <class V, RecordOf<NetTime> R> void Fields(V& v, R& r) { v("time", r.time); }
