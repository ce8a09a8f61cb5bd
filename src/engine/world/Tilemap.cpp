/*
 * Keeps the cells in one dense rectangle that starts empty and grows when a tile is set outside
 * it, so finding a cell takes a bounds check and an index. Tiles that need a wider rectangle or a
 * picture come through SetTileSlowly, which queues the latter in _toLoad; Update then requests
 * each sprite, and a callback puts it on the tile. _count must match the slots holding a tile,
 * because clearing and visiting stop early when it is 0.
 */
#include "engine/world/Tilemap.h"

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <algorithm>

#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

bool Tilemap::Cover(Vec3Int c) {
    if (Find(c)) return true;
    // An empty map starts as the single cell c. With x 2 to 4 held, c.x = 7 gives x0 = 2, x1 = 7
    // and w = 6.
    const int64_t x0 = _w == 0 ? c.x : std::min(_x0, c.x), y0 = _h == 0 ? c.y : std::min(_y0, c.y);
    const int64_t x1 = _w == 0 ? c.x : std::max<int64_t>(int64_t{_x0} + _w - 1, c.x);
    const int64_t y1 = _h == 0 ? c.y : std::max<int64_t>(int64_t{_y0} + _h - 1, c.y);
    const int64_t w = x1 - x0 + 1, h = y1 - y0 + 1;
    if (w * h > kMaxArea) return false;
    std::vector<Cell> cells(static_cast<size_t>(w * h));
    // The height is the stride, so a new h moves the slots: growing from height 2 to 3 upwards,
    // the second column's first cell goes from slot 2 to slot 3.
    for (int i = 0; i < _w; ++i)
        for (int j = 0; j < _h; ++j)
            cells[static_cast<size_t>((_x0 + i - x0) * h + (_y0 + j - y0))] = _cells[static_cast<size_t>(i) * _h + j];
    _cells = std::move(cells);
    // Set only after the copy, which still reads the old bounds.
    _x0 = static_cast<int>(x0), _y0 = static_cast<int>(y0), _w = static_cast<int>(w), _h = static_cast<int>(h);
    return true;
}

void Tilemap::SetTileSlowly(Vec3Int cell, Tile* tile) {
    // Counted even when the call changes nothing, so a new version does not prove a change.
    ++_version;
    if (!tile) {
        if (Cell* c = Find(cell); c && c->tile) {
            *c = Cell{};
            --_count;
        }
        return;
    }
    if (!Cover(cell)) {
        Log::Error("a tile map cannot hold a cell this far from its others: " + std::to_string(cell.x) + "," +
                   std::to_string(cell.y));
        return;
    }
    // Cover succeeded, so Find cannot return null here.
    Cell& c = *Find(cell);
    if (!c.tile) ++_count;
    c.color = tile->color;
    c.tile = tile;
    if (!tile->sprite && !tile->address.empty() &&
        std::find(_toLoad.begin(), _toLoad.end(), tile) == _toLoad.end())
        _toLoad.push_back(tile);
}

void Tilemap::Update() {
    if (_toLoad.empty()) return;
    for (Tile* tile : _toLoad) {
        // Expires with the map, so a sprite arriving later is dropped instead of written through a
        // tile pointer the map does not own.
        std::weak_ptr<int> alive = _alive;
        Assets::LoadSprite(tile->address, [alive, tile](Sprite* sprite) {
            if (!alive.expired()) tile->sprite = sprite;
        });
    }
    _toLoad.clear();
}

const Tile* Tilemap::GetTile(Vec3Int cell) const {
    const Cell* c = Find(cell);
    return c ? c->tile : nullptr;
}

void Tilemap::SetColor(Vec3Int cell, Color tint) {
    ++_version;
    if (Cell* c = Find(cell); c && c->tile) c->color = tint;
}

Color Tilemap::GetColor(Vec3Int cell) const {
    const Cell* c = Find(cell);
    return c && c->tile ? c->color : Color{};
}

void Tilemap::ClearAllTiles() {
    ++_version;
    if (_count == 0) return;
    // The rectangle keeps its size, so refilling the same area needs no growth.
    std::fill(_cells.begin(), _cells.end(), Cell{});
    _count = 0;
}

Vec3 Tilemap::CellToWorld(Vec3Int cell) const {
    const Vec3 o = gameObject ? gameObject->Position() : Vec3{};
    return {o.x + cell.x, o.y + cell.y, o.z};
}

Vec3Int Tilemap::WorldToCell(const Vec3& world) const {
    const Vec3 o = gameObject ? gameObject->Position() : Vec3{};
    // A plain cast would round towards zero and put -0.5 in cell 0 instead of cell -1.
    return {static_cast<int>(std::floor(world.x - o.x)), static_cast<int>(std::floor(world.y - o.y)), 0};
}

} // namespace engine
