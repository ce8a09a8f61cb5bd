/*
 * Readies a thread's shared search buffers and runs the open list as buckets by key, so taking the
 * lowest needs no sorting. A second Begin on the same thread wipes the search before it.
 */
#include "map/FloorSearch.h"

#include <algorithm>

FloorSearch& FloorSearch::Begin(int32_t w, int32_t h) {
    // Per thread: the service replays runs on several threads at once.
    thread_local FloorSearch search;
    FloorSearch& s = search;
    s._w = std::max(w, 0);
    s._h = std::max(h, 0);
    const size_t cells = static_cast<size_t>(s._w) * static_cast<size_t>(s._h);
    // Only the flags are reset; source, steps and key may hold an earlier search's values until a
    // cell is reached.
    s._flags.assign(cells, 0);
    s.source.resize(cells);
    s.steps.resize(cells);
    s.key.resize(cells);
    s.cells.clear();
    s._buckets.resize(static_cast<size_t>(s._w + s._h + 1));
    for (Bucket& b : s._buckets) {
        b.cells.clear();
        b.head = 0;
    }
    s._lowest = 0;
    s._size = 0;
    return s;
}

void FloorSearch::Add(int32_t i, int32_t k) {
    // An 18 x 8 floor has buckets 0 to 26; keys beyond either end share the end bucket.
    const size_t b = std::min(static_cast<size_t>(std::max(k, 0)), _buckets.size() - 1);
    Set(i, open);
    key[static_cast<size_t>(i)] = k;
    _buckets[b].cells.push_back(i);
    // A lower key may arrive after the scan has moved past its bucket.
    _lowest = std::min(_lowest, b);
    ++_size;
}

// Call only when Empty() is false, or the scan runs past the last bucket.
int32_t FloorSearch::TakeFirst() {
    while (_buckets[_lowest].head == _buckets[_lowest].cells.size()) ++_lowest;
    Bucket& bucket = _buckets[_lowest];
    const int32_t i = bucket.cells[bucket.head++];
    _flags[static_cast<size_t>(i)] &= static_cast<uint8_t>(~open);
    --_size;
    return i;
}
