#pragma once

#include "core/RecordOf.h"

#include <cstdint>

// One soul a book asks for: the soul id (position in soulInfos) and how many the hero must hold.
struct BookCondition {
    int32_t id = 0;
    int32_t amount = 0;
};

template <class V, RecordOf<BookCondition> R> void Fields(V& v, R& r) {
    v("id", r.id);
    v("amount", r.amount);
}
