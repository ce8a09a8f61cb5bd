#pragma once

#include "core/ConfigManager.h"
#include "core/RecordOf.h"

#include <cstdint>
#include <string>

// What the soul windows remember from one use to the next in a session: the store's selected soul and the
// tombstone's selected blessing (-1: the window was not opened yet). Kept with the turn, so that a continued run
// offers the same preselection, and a press of "determine" takes the same soul or blessing.
struct SoulWindowMemory {
    int32_t buySoul = -1;
    int32_t tombstone = -1;

    // What the windows of the scene remember now.
    static SoulWindowMemory Take();
    // Makes the windows (parked in their pools) remember this, as if they had been used so.
    void Apply() const;
    std::string Problem(const ConfigManager& config) const;
};

template <class V, RecordOf<SoulWindowMemory> R> void Fields(V& v, R& r) {
    v("buySoul", r.buySoul);
    v("tombstone", r.tombstone);
}
