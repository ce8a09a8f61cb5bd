#pragma once

#include "core/RecordOf.h"

#include <cstdint>

// The answer of "RedeemRewards": code 1 when the reward code was valid and is now used, and the money it
// grants.
struct RewardResult {
    int32_t code = 0;
    int32_t value = 0;
};

template <class V, RecordOf<RewardResult> R> void Fields(V& v, R& r) {
    v("code", r.code);
    v("value", r.value);
}
