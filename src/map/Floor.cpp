/*
 * Writes the occupancy grid and places cells in the world, ignoring writes outside the floor.
 */
#include "map/Floor.h"

void Floor::SetElement(int32_t x, int32_t y, engine::GameObject* obj) {
    if (!IsInside(x, y)) return;
    // The grid is made on the first write; a changed wLimit rebuilds it empty, dropping every
    // occupant.
    if (mapElments.size() != static_cast<size_t>(wLimit))
        mapElments.assign(static_cast<size_t>(wLimit), std::vector<engine::GameObject*>(static_cast<size_t>(hLimit)));
    mapElments[static_cast<size_t>(x)][static_cast<size_t>(y)] = obj;
}

void Floor::ClearElement(int32_t x, int32_t y, const engine::GameObject* obj) {
    if (engine::GameObject* here = GetElement(x, y); here && (!obj || here == obj)) SetElement(x, y, nullptr);
}

engine::Vec3 Floor::CellToWorld(int32_t x, int32_t y) const {
    // Without a floor map, cell coordinates serve as world coordinates.
    return floorTilemapMap ? floorTilemapMap->CellToWorld({x, y, 0}) : engine::Vec3{float(x), float(y), 0};
}
