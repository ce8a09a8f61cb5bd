#pragma once

#include "core/RecordOf.h"

#include <cstdint>

// A soul held during a run: its id (position in soulInfos) and how many are held.
struct SoulData {
    int32_t id = 0;
    int32_t amount = 0;
};

template <class V, RecordOf<SoulData> R> void Fields(V& v, R& r) {
    v("id", r.id);
    v("amount", r.amount);
}
