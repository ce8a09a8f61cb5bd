#pragma once

#include "core/ConfigManager.h"
#include "engine/Component.h"
#include "map/MapPos.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}
class Actor;
class Hero;

// A continuation: no arguments, no result.
using TempFunc = std::function<void()>;

// A map object on one cell that the hero uses or strikes. Its record is buildingInfos[bId].
class Building : public engine::Component {
  public:
    engine::SpriteRenderer* sprite = nullptr;
    MapPos currPos{0, 0};
    TempFunc useBuilding;
    int32_t bId = 0;

    // Places a building of this type, choosing its variant with a seeded draw; a type without any record
    // keeps the previous record and picture.
    void Init(MapPos mapPos, BuildingType type);
    // Places a building of a known record.
    void Init(MapPos mapPos, int32_t id);
    virtual void UpdateBody();
    int32_t GetBuildingType() const;
    int32_t GetInteractType() const;
    // The hero uses it from a neighbouring cell; `call` continues the hero's turn once the use is done.
    virtual void Use(TempFunc call);
    // A chest's use with its offer already drawn (a continued turn's open chest).
    void UseWithOffer(TempFunc call, std::vector<int> offer);
    // The hero's blow: a stone breaks, everything else ignores it.
    virtual void BeAttacked(Actor* attacker);
    // Leaves the floor: frees the cell and goes back to the building pool.
    virtual void Recover();

    // ---- use (BuildingUse.cpp) ----
    // The ore's reward: a rewarded video for more, or the plain reward at once.
    void GetMoney(Hero* hero);
    void WatchAd();
    // The ore's video was watched to its end: its money is paid and the use ends (noted in the run's record,
    // where a replay, which shows no video, gives it again).
    void AdWatched();
    static int32_t GetOreMoney();

  private:
    // Removes the building, then ends the hero's action.
    void Finish();
    void LeaveFloor(Hero* hero);
    void OpenChest(Hero* hero);
    void OfferSouls(std::vector<int> offer);
    void Gamble(Hero* hero);
    // Recover, then the stored continuation.
    void PayOre(int32_t amount);
    // Counts the building's departures from the map: a video reward that arrives after the ore has gone (paid
    // already, or its floor left and the object reused) pays nothing.
    uint32_t _departures = 0;
};
