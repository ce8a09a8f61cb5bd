// Minimal bodies until the buildings' own rules land: every use finishes at once, and only a stone
// breaks under a blow. Replaced where the buildings are written.
#include "buildings/Building.h"

void Building::Use(TempFunc call) {
    useBuilding = std::move(call);
    // A copy runs: the continuation may start another use that replaces the stored one.
    if (TempFunc done = useBuilding) done();
}

void Building::BeAttacked(Actor*) {
    if (GetBuildingType() == static_cast<int32_t>(BuildingType::stone)) Recover();
}
