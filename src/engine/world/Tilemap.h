#pragma once

#include "engine/Component.h"
#include "engine/Vec.h"
#include "engine/world/Tile.h"
#include "engine/world/Vec3Int.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// A square grid of tiles, one world unit per cell: cell (x, y) has its lower-left corner at world
// (x, y) plus the map's own position. Each cell holds a tile and may carry its own tint.
class Tilemap : public Component {
public:
    int sortingOrder = 0;
    Color color;  // tints the whole map

    struct Cell {
        Tile* tile = nullptr;
        Color color;
    };

    // Puts `tile` (not owned; nullptr clears the cell) on a cell, with the tile's own tint.
    void SetTile(Vec3Int cell, Tile* tile) {
        // A cell inside the area held and a tile whose picture needs no loading: the searches' marks.
        if (Cell* c = tile && (tile->sprite || tile->address.empty()) ? Find(cell) : nullptr) {
            ++_version;
            if (!c->tile) ++_count;
            *c = Cell{tile, tile->color};
            return;
        }
        SetTileSlowly(cell, tile);
    }
    void SetTile(int x, int y, Tile* tile) { SetTile(Vec3Int{x, y, 0}, tile); }
    const Tile* GetTile(Vec3Int cell) const;
    const Tile* GetTile(int x, int y) const { return GetTile(Vec3Int{x, y, 0}); }
    bool HasTile(Vec3Int cell) const { return GetTile(cell) != nullptr; }
    void SetColor(Vec3Int cell, Color tint);
    Color GetColor(Vec3Int cell) const;
    void ClearAllTiles();
    size_t TileCount() const { return _count; }
    // Counts the changes of its cells (tiles and tints): unchanged, the map holds what it held.
    uint64_t Version() const { return _version; }

    Vec3 CellToWorld(Vec3Int cell) const;
    Vec3 CellToWorld(int x, int y) const { return CellToWorld(Vec3Int{x, y, 0}); }
    // The cell containing the world point (floor of each coordinate).
    Vec3Int WorldToCell(const Vec3& world) const;

    // Loads the pictures of tiles that only have an address.
    void Update() override;
    bool Animating() const override { return !_toLoad.empty(); }

    // Visits every cell with a tile, column by column from the lowest x, each column from the lowest y.
    template <class F> void ForEachCell(F&& visit) const {
        if (_count == 0) return;
        for (int i = 0; i < _w; ++i)
            for (int j = 0; j < _h; ++j) {
                const Cell& cell = _cells[static_cast<size_t>(i) * _h + j];
                if (cell.tile) visit(Vec3Int{_x0 + i, _y0 + j, 0}, cell);
            }
    }

private:
    // The cell's slot, or null when it lies outside the area held.
    Cell* Find(Vec3Int c) { return const_cast<Cell*>(static_cast<const Tilemap*>(this)->Find(c)); }
    const Cell* Find(Vec3Int c) const {
        // Wide arithmetic: any pair of ints compares without overflow.
        const int64_t i = static_cast<int64_t>(c.x) - _x0, j = static_cast<int64_t>(c.y) - _y0;
        if (i < 0 || j < 0 || i >= _w || j >= _h) return nullptr;
        return &_cells[static_cast<size_t>(i) * static_cast<size_t>(_h) + static_cast<size_t>(j)];
    }
    void SetTileSlowly(Vec3Int cell, Tile* tile);
    // Widens the area held to take in cell c, keeping every cell's contents; false when it would grow past
    // kMaxArea cells (a map is a board, not the plane).
    bool Cover(Vec3Int c);
    static constexpr int64_t kMaxArea = int64_t{1} << 22;
    // The cells of a rectangle that grows to take in every cell set (a board is small and dense), x-major;
    // an empty slot holds no tile.
    std::vector<Cell> _cells;
    int _x0 = 0, _y0 = 0, _w = 0, _h = 0;
    size_t _count = 0;
    uint64_t _version = 1;
    std::vector<Tile*> _toLoad;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace engine
