#pragma once

#include "core/ConfigManager.h"
#include "core/RecordOf.h"
#include "progression/BookCondition.h"

#include <cstdint>
#include <string>
#include <vector>

// A book owned by a hero: which book, its level, its extra affix and the soul conditions that switch the
// extra affix on. A blank record (every field zero, no conditions) stands for "no book".
struct BookData {
    int32_t id = 0;
    int32_t level = 0;
    AffixValue extraAffix;
    std::vector<BookCondition> currCondition;
    // A rerolled set of conditions waiting to be accepted; empty when there is none.
    std::vector<BookCondition> tempCondition;

    // Empty when this is a book the game data knows, at level 1 or more; otherwise what is wrong.
    std::string Problem(const ConfigManager& config) const;
};

template <class V, RecordOf<BookData> R> void Fields(V& v, R& r) {
    v("id", r.id);
    v("level", r.level);
    v("extraAffix", r.extraAffix);
    v("currCondition", r.currCondition);
    v("tempCondition", r.tempCondition);
}
