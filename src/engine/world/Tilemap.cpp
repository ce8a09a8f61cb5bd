#include "engine/world/Tilemap.h"

#include "engine/Assets.h"
#include "engine/GameObject.h"

#include <algorithm>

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

void Tilemap::SetTile(Vec3Int cell, Tile* tile) {
    ++_version;
    if (!tile) {
        _cells.erase(Pack(cell));
        return;
    }
    Cell& c = _cells[Pack(cell)];
    c.color = tile->color;
    c.tile = tile;
    if (!tile->sprite && !tile->address.empty() &&
        std::find(_toLoad.begin(), _toLoad.end(), tile) == _toLoad.end())
        _toLoad.push_back(tile);
}

void Tilemap::Update() {
    if (_toLoad.empty()) return;
    for (Tile* tile : _toLoad) {
        std::weak_ptr<int> alive = _alive;
        Assets::LoadSprite(tile->address, [alive, tile](Sprite* sprite) {
            if (!alive.expired()) tile->sprite = sprite;
        });
    }
    _toLoad.clear();
}

const Tile* Tilemap::GetTile(Vec3Int cell) const {
    const auto it = _cells.find(Pack(cell));
    return it == _cells.end() ? nullptr : it->second.tile;
}

void Tilemap::SetColor(Vec3Int cell, Color tint) {
    ++_version;
    const auto it = _cells.find(Pack(cell));
    if (it != _cells.end()) it->second.color = tint;
}

Color Tilemap::GetColor(Vec3Int cell) const {
    const auto it = _cells.find(Pack(cell));
    return it == _cells.end() ? Color{} : it->second.color;
}

void Tilemap::ClearAllTiles() {
    ++_version;
    _cells.clear();
}

Vec3 Tilemap::CellToWorld(Vec3Int cell) const {
    const Vec3 o = gameObject ? gameObject->Position() : Vec3{};
    return {o.x + cell.x, o.y + cell.y, o.z};
}

Vec3Int Tilemap::WorldToCell(const Vec3& world) const {
    const Vec3 o = gameObject ? gameObject->Position() : Vec3{};
    return {static_cast<int>(std::floor(world.x - o.x)), static_cast<int>(std::floor(world.y - o.y)), 0};
}

} // namespace engine
