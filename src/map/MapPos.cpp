#include "map/MapPos.h"

MapPos::MapPos(int32_t xPos, int32_t yPos) : x(xPos), y(yPos) {}

int32_t MapPos::CalDistance(const MapPos& a, const MapPos& b) {
    // Wide arithmetic, then back to 32 bits: no overflow for any pair of cells.
    const int64_t dx = static_cast<int64_t>(a.x) - b.x;
    const int64_t dy = static_cast<int64_t>(a.y) - b.y;
    return static_cast<int32_t>((dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy));
}

bool MapPos::Equals(const MapPos& pos) const { return pos.x == x && pos.y == y; }
