#pragma once

#include "core/RecordOf.h"

#include <cstdint>

// A building on the floor as the turn snapshot keeps it: its record (type and variant) and its cell. A used
// building has left the floor, so what stands is all there is to keep.
struct BuildingState {
    // Its place among the floor's pieces (actors and buildings), as the actors keep theirs.
    int32_t at = 0;
    int32_t bId = 0;
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const BuildingState&) const = default;
};

template <class V, RecordOf<BuildingState> R> void Fields(V& v, R& r) {
    v("at", r.at);
    v("bId", r.bId);
    v("x", r.x);
    v("y", r.y);
}
