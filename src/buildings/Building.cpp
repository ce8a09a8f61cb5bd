/*
 * Places a building on its cell, ties it to a record and takes it off the map again. Both Init
 * overloads end in UpdateBody, which derives the picture from bId, and the type getters look the
 * record up from that same bId. Record ids double as positions in buildingInfos, so the two must
 * agree.
 */
#include "buildings/Building.h"

#include "core/GameManager.h"
#include "core/IconPath.h"
#include "engine/world/SpriteRenderer.h"
#include "map/MapManager.h"

#include <vector>

namespace {

// Null for an id outside the table, which the getters report as -1.
const BuildingInfo* InfoOf(int32_t bId) {
    auto* gm = GameManager::instance();
    if (!gm || bId < 0 || bId >= static_cast<int32_t>(gm->configManager.buildingInfos.size())) return nullptr;
    return &gm->configManager.buildingInfos[bId];
}

} // namespace

void Building::Init(MapPos mapPos, BuildingType type) {
    currPos = MapPos(mapPos.x, mapPos.y);
    auto* gm = GameManager::instance();
    if (!gm || !gm->map) return;
    std::vector<int32_t> ids;
    for (const BuildingInfo& info : gm->configManager.buildingInfos)
        if (info.type == static_cast<int32_t>(type)) ids.push_back(info.id);
    if (ids.empty()) return;
    // The draw is used as an index, so it must fall between 0 and size - 1.
    const int32_t pick = gm->map->GetRandomRes(static_cast<int>(ids.size()));
    bId = ids[pick];
    UpdateBody();
}

void Building::Init(MapPos mapPos, int32_t id) {
    currPos = MapPos(mapPos.x, mapPos.y);
    bId = id;
    UpdateBody();
}

void Building::UpdateBody() {
    if (sprite) sprite->address = IconPath::Address(IconPath::building, bId);
}

int32_t Building::GetBuildingType() const {
    const BuildingInfo* info = InfoOf(bId);
    return info ? info->type : -1;
}

int32_t Building::GetInteractType() const {
    const BuildingInfo* info = InfoOf(bId);
    return info ? info->interactType : -1;
}

void Building::Recover() {
    // Counted before the early return, so a pending video reward lapses even when there is no map
    // to clear.
    ++_departures;
    auto* gm = GameManager::instance();
    if (!gm || !gm->map) return;
    gm->map->ClearElement(currPos.x, currPos.y, gameObject);
    gm->map->buildingPool.Put(gameObject);
}
