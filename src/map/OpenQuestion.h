#pragma once

#include "core/RecordOf.h"

#include <cstdint>
#include <vector>

// A building's window open on the hero's turn, as the turn snapshot keeps it: the building's cell (-1 when no
// window is open) and, for a chest, the souls it offers (drawn when it was opened, so they are kept, not
// drawn again). Continuing opens the building's window again, a store at its first question.
struct OpenQuestion {
    int32_t x = -1;
    int32_t y = -1;
    std::vector<int32_t> offer;
};

template <class V, RecordOf<OpenQuestion> R> void Fields(V& v, R& r) {
    v("x", r.x);
    v("y", r.y);
    v("offer", r.offer);
}
