#pragma once

#include "engine/Component.h"
#include "engine/GameObjPool.h"
#include "engine/Vec.h"
#include "engine/world/Tilemap.h"
#include "map/MapPos.h"

#include <cstdint>
#include <vector>

// The floor as the pieces on it see it: its cells and what stands on each, its tile maps (the marks among
// them), the pools its pieces go back to and whose turn it is; and the steps of the run a piece sets going,
// which the map manager (the floor of the run) takes.
class Floor : public engine::Component {
public:
    int32_t hLimit = 8;
    int32_t wLimit = 18;
    // Occupancy: mapElments[x][y] is the hero, enemy, summon or building on cell (x, y), or null.
    std::vector<std::vector<engine::GameObject*>> mapElments;
    // Parent of every object placed on the floor, in placement order.
    engine::GameObject* elementParent = nullptr;
    GameObjPool buildingPool, heroPool, enemyPool, summonPool;
    // Tiles are scene content: the maps point at these.
    engine::Tile floorTile, wallTile;
    engine::Tilemap* floorTilemapMap = nullptr;
    engine::Tilemap* wallTilemapMap = nullptr;
    engine::Tilemap* tipTilemapMap = nullptr;
    engine::Tile tipTile_Blue, tipTile_Red, tipTile_Green;
    // The actor whose turn it is.
    engine::GameObject* currActor = nullptr;

    bool IsInside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < wLimit && y < hLimit; }
    // Inside the wall ring: the only cells anything stands on or any search visits.
    bool IsInterior(int32_t x, int32_t y) const { return x >= 1 && y >= 1 && x <= wLimit - 2 && y <= hLimit - 2; }
    // Defined here: every search asks it for the cells it looks at.
    engine::GameObject* GetElement(int32_t x, int32_t y) const {
        if (!IsInside(x, y) || static_cast<size_t>(x) >= mapElments.size()) return nullptr;
        const auto& column = mapElments[static_cast<size_t>(x)];
        return static_cast<size_t>(y) < column.size() ? column[static_cast<size_t>(y)] : nullptr;
    }
    void SetElement(int32_t x, int32_t y, engine::GameObject* obj);
    // Empties the cell if it holds `obj` (any occupant when obj is null).
    void ClearElement(int32_t x, int32_t y, const engine::GameObject* obj = nullptr);
    // World position of cell (x, y, 0) of the floor tile map.
    engine::Vec3 CellToWorld(int32_t x, int32_t y) const;

    // The next actor that has not ended its turn this round acts (a new round begins when none is left).
    virtual void NextActorAct() = 0;
    // A summon of that id and level placed on a cell.
    virtual void CreateSummon(MapPos pos, int32_t id, int32_t level) = 0;
    // The turn is kept once the work that led to it is over, if the hero is then asked.
    virtual void KeepTurnWhenSettled() = 0;
};
