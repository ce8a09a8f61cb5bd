#pragma once

#include <type_traits>

// Lets one field list per record serve both reading (mutable record) and writing (const record):
// template <class V, RecordOf<AffixValue> R> void Fields(V& v, R& r) { v("id", r.id); ... }
template <class R, class T>
concept RecordOf = std::is_same_v<std::remove_const_t<R>, T>;
