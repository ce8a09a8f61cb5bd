#pragma once

#include <cstdint>
#include <memory>

// One cell of the floor grid. Path searches hand cells around by shared pointer (MapPos::Ptr) and link
// each reached cell to the one it was reached from through `source`; a chain of sources keeps its
// ancestors alive, and since a source is always made before the cell that points at it, a chain never
// forms a cycle. Code that only names a cell may hold a MapPos by value.
class MapPos {
public:
    using Ptr = std::shared_ptr<MapPos>;

    MapPos(int32_t xPos, int32_t yPos) : x(xPos), y(yPos) {}

    int32_t x = 0;
    int32_t y = 0;
    // A search's key: the Manhattan distance from the cell the search started at.
    int32_t fgValue = 0;
    // The cell a search came from; null for a search's start and for cells not made by a search.
    Ptr source;

    // Defined here, as the searches ask them for every cell they look at.
    static int32_t CalDistance(const MapPos& a, const MapPos& b) {
        // Wide arithmetic, then back to 32 bits: no overflow for any pair of cells.
        const int64_t dx = static_cast<int64_t>(a.x) - b.x;
        const int64_t dy = static_cast<int64_t>(a.y) - b.y;
        return static_cast<int32_t>((dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy));
    }
    // Same cell: fgValue and source are ignored.
    bool Equals(const MapPos& pos) const { return pos.x == x && pos.y == y; }
};
