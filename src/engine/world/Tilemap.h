#pragma once

#include "engine/Component.h"
#include "engine/Vec.h"
#include "engine/world/Tile.h"
#include "engine/world/Vec3Int.h"

#include <memory>
#include <unordered_map>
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
    void SetTile(Vec3Int cell, Tile* tile);
    void SetTile(int x, int y, Tile* tile) { SetTile(Vec3Int{x, y, 0}, tile); }
    const Tile* GetTile(Vec3Int cell) const;
    const Tile* GetTile(int x, int y) const { return GetTile(Vec3Int{x, y, 0}); }
    bool HasTile(Vec3Int cell) const { return GetTile(cell) != nullptr; }
    void SetColor(Vec3Int cell, Color tint);
    Color GetColor(Vec3Int cell) const;
    void ClearAllTiles();
    size_t TileCount() const { return _cells.size(); }
    // Counts the changes of its cells (tiles and tints): unchanged, the map holds what it held.
    uint64_t Version() const { return _version; }

    Vec3 CellToWorld(Vec3Int cell) const;
    Vec3 CellToWorld(int x, int y) const { return CellToWorld(Vec3Int{x, y, 0}); }
    // The cell containing the world point (floor of each coordinate).
    Vec3Int WorldToCell(const Vec3& world) const;

    // Visits every cell with a tile (any order: cells never overlap).
    // Loads the pictures of tiles that only have an address.
    void Update() override;
    bool Animating() const override { return !_toLoad.empty(); }

    template <class F> void ForEachCell(F&& visit) const {
        for (const auto& [key, cell] : _cells) visit(Unpack(key), cell);
    }

private:
    static long long Pack(Vec3Int c);
    static Vec3Int Unpack(long long key);
    std::unordered_map<long long, Cell> _cells;
    uint64_t _version = 1;
    std::vector<Tile*> _toLoad;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace engine
