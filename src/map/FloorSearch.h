#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The working state of one search over the floor's cells, by cell index (x * h + y): flags, the cell each
// reached cell was reached from, its steps from the start, its key, and the open list. One per thread, reused
// by every search (each starts with Begin), so a search allocates nothing once the buffers have grown.
class FloorSearch {
public:
    // What a cell is to the search; each is a flag of its own.
    enum Flag : uint8_t { open = 1, closed = 2, seen = 4 };

    // This thread's search state, emptied for a floor of w x h cells.
    static FloorSearch& Begin(int32_t w, int32_t h);

    int32_t W() const { return _w; }
    int32_t H() const { return _h; }
    int32_t Index(int32_t x, int32_t y) const { return x * _h + y; }
    int32_t X(int32_t i) const { return i / _h; }
    int32_t Y(int32_t i) const { return i % _h; }

    bool Has(int32_t i, Flag f) const { return (_flags[static_cast<size_t>(i)] & f) != 0; }
    void Set(int32_t i, Flag f) { _flags[static_cast<size_t>(i)] |= f; }

    // The cell a reached cell was reached from (-1 for the start), its steps from the start, its key.
    std::vector<int32_t> source, steps, key;
    // A list of cells for the search's own use (emptied by Begin).
    std::vector<int32_t> cells;

    // The open list: cells are taken lowest key first and, among equal keys, in the order they were added
    // (what sorting the list stably by key before every expansion and taking its first cell gives). Keys are
    // Manhattan distances on the floor, so one bucket per distance serves. An added cell is flagged open until
    // it is taken.
    void Add(int32_t i, int32_t k);
    // Adds the start cell: no source, no steps.
    void Start(int32_t i, int32_t k) {
        source[static_cast<size_t>(i)] = -1;
        steps[static_cast<size_t>(i)] = 0;
        Add(i, k);
    }
    bool Empty() const { return _size == 0; }
    int32_t TakeFirst();

private:
    struct Bucket {
        std::vector<int32_t> cells;
        size_t head = 0;
    };
    int32_t _w = 0, _h = 0;
    std::vector<uint8_t> _flags;
    std::vector<Bucket> _buckets;
    size_t _lowest = 0;
    size_t _size = 0;
};
