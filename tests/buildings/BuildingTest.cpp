/*
 * Checks how a building picks its record from the game data, reports its type and gives its cell
 * back. Buildings are put on the map without being initialised, so a test can choose the seed
 * first and then call Init itself.
 */
#include "buildings/Building.h"

#include "core/IconPath.h"
#include "map/FloorFixture.h"

#include <set>

using floortest::FloorTest;

namespace {

class BuildingTest : public FloorTest {
protected:
    // Registers the object in the map's grid as well, because Recover is expected to empty that
    // cell.
    Building* Make(int x, int y) {
        engine::GameObject* obj = map->buildingPfb();
        obj->SetParent(map->elementParent);
        map->SetElement(x, y, obj);
        return obj->GetComponent<Building>();
    }
};

} // namespace

TEST_F(BuildingTest, ATypeDrawsOneOfItsRecordsFromTheRunsGenerator) {
    // A set drops repeats, so twenty seeds must between them reach both records and no other.
    std::set<int32_t> seen;
    for (int64_t seed = 1; seed <= 20; ++seed) {
        map->seedRandom = SeedRandom(seed, 0);
        map->mapData.rndTimes = 0;
        Building* b = Make(4, 4);
        b->Init(MapPos(4, 4), BuildingType::stone);
        EXPECT_EQ(map->mapData.rndTimes, 1);
        EXPECT_EQ(b->GetBuildingType(), 8);
        EXPECT_EQ(b->GetInteractType(), 1);
        EXPECT_EQ(b->sprite->address, IconPath::Address(IconPath::building, b->bId));
        EXPECT_TRUE(b->currPos.Equals(MapPos(4, 4)));
        seen.insert(b->bId);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{8, 13})) << "both stone records come up";
}

TEST_F(BuildingTest, ATypeWithoutRecordsKeepsItsRecordAndDrawsNothing) {
    // Keeps records 0 to 8, so type 3 still finds its record while casino finds none.
    gm->configManager.buildingInfos.resize(9);  // no ore, chest, store or casino records
    map->seedRandom = SeedRandom(3, 0);
    Building* b = Make(4, 4);
    b->Init(MapPos(5, 2), 3);
    EXPECT_EQ(b->bId, 3);
    EXPECT_EQ(b->GetBuildingType(), 3);
    EXPECT_EQ(b->GetInteractType(), 0);
    b->Init(MapPos(4, 4), BuildingType::casino);
    EXPECT_EQ(b->bId, 3);
    // The position is still updated from (5, 2) to (4, 4), although the record stays 3.
    EXPECT_TRUE(b->currPos.Equals(MapPos(4, 4)));
    EXPECT_EQ(map->mapData.rndTimes, 0);
    // 40 lies beyond the nine records left.
    b->bId = 40;
    EXPECT_EQ(b->GetBuildingType(), -1) << "a record the game data lacks has no type";
}

TEST_F(BuildingTest, RecoverFreesTheCellIntoThePool) {
    Building* b = Make(6, 2);
    b->Init(MapPos(6, 2), 0);
    b->Recover();
    EXPECT_EQ(map->GetElement(6, 2), nullptr);
    EXPECT_EQ(map->buildingPool.Size(), 1);
    EXPECT_FALSE(b->gameObject->activeSelf());
}
