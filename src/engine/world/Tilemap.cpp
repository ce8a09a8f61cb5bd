#include "engine/world/Tilemap.h"

#include "engine/GameObject.h"

#include <cmath>
#include <cstdint>

namespace engine {

long long Tilemap::Pack(Vec3Int c) {
    return (static_cast<long long>(static_cast<uint32_t>(c.x)) << 32) | static_cast<uint32_t>(c.y);
}

Vec3Int Tilemap::Unpack(long long key) {
    return {static_cast<int>(static_cast<int32_t>(static_cast<uint64_t>(key) >> 32)),
            static_cast<int>(static_cast<int32_t>(key & 0xffffffff)), 0};
}

void Tilemap::SetTile(Vec3Int cell, std::shared_ptr<const Tile> tile) {
    if (!tile) {
        _cells.erase(Pack(cell));
        return;
    }
    Cell& c = _cells[Pack(cell)];
    c.color = tile->color;
    c.tile = std::move(tile);
}

const Tile* Tilemap::GetTile(Vec3Int cell) const {
    const auto it = _cells.find(Pack(cell));
    return it == _cells.end() ? nullptr : it->second.tile.get();
}

void Tilemap::SetColor(Vec3Int cell, Color tint) {
    const auto it = _cells.find(Pack(cell));
    if (it != _cells.end()) it->second.color = tint;
}

Color Tilemap::GetColor(Vec3Int cell) const {
    const auto it = _cells.find(Pack(cell));
    return it == _cells.end() ? Color{} : it->second.color;
}

void Tilemap::ClearAllTiles() { _cells.clear(); }

Vec3 Tilemap::CellToWorld(Vec3Int cell) const {
    const Vec3 o = gameObject ? gameObject->Position() : Vec3{};
    return {o.x + cell.x, o.y + cell.y, o.z};
}

Vec3Int Tilemap::WorldToCell(const Vec3& world) const {
    const Vec3 o = gameObject ? gameObject->Position() : Vec3{};
    return {static_cast<int>(std::floor(world.x - o.x)), static_cast<int>(std::floor(world.y - o.y)), 0};
}

} // namespace engine
