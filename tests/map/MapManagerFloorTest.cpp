/*
 * Tests the random layout of a floor: which enemies and buildings stand on which level, on which
 * cells, and how many random draws they take. Generate sets the seed, level and draw count and has
 * the map manager lay out the floor; Floor() then reads it back in placement order. The result is
 * compared with fixed counts, with an earlier floor, or with LayOutByTheRules, which works out the
 * same floor on its own. A seed and a draw count must be enough to rebuild a floor, so the number
 * and order of draws matter as much as the result.
 */
#include "map/MapManager.h"

#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "buildings/Building.h"
#include "map/FloorFixture.h"

#include <cmath>
#include <map>
#include <set>

using floortest::FloorTest;
using floortest::Placed;

namespace {

class MapManagerFloorTest : public FloorTest {
protected:
    // Lays out floor `level` of the run `seed` with a generator that has drawn `rnd` times.
    void Generate(int64_t seed, int32_t level, int32_t rnd = 0) {
        // Sends the previous floor's objects back to their pools, so that Floor(), which lists the
        // children of elementParent, sees just the new ones.
        map->RecoverMapElements();
        map->mapData.seed = seed;
        map->mapData.level = level;
        // The count and the generator's position must agree, because a floor is later rebuilt from
        // this count.
        map->mapData.rndTimes = rnd;
        map->seedRandom = SeedRandom(seed, rnd);
        map->CreateMapElements();
    }

    int Count(const std::vector<Placed>& floor, const std::string& tag, int32_t type) const {
        int n = 0;
        // The tag is compared too because type numbers overlap: 0 is a normal enemy and also a
        // fountain of life.
        for (const auto& p : floor) n += p.tag == tag && p.type == type;
        return n;
    }
};

} // namespace

TEST_F(MapManagerFloorTest, TheFreeCellsAreTheInnerBlockRowByRow) {
    map->GetPosList();
    // x from 2 to 15 and y from 2 to 5 give 14 * 4 = 56 cells, so index 14 starts the second row.
    // The order matters because a draw picks a cell by its index.
    ASSERT_EQ(map->posList.size(), 56u);
    EXPECT_TRUE(map->posList.front().Equals(MapPos(2, 2)));
    EXPECT_TRUE(map->posList[1].Equals(MapPos(3, 2)));
    EXPECT_TRUE(map->posList[14].Equals(MapPos(2, 3)));
    EXPECT_TRUE(map->posList.back().Equals(MapPos(15, 5)));
}

TEST_F(MapManagerFloorTest, FixedFloorsHaveTheirEliteBossTombstoneAndStore) {
    struct Case {
        int32_t level;
        int elites, bosses, tombstones, stores;
    };
    // Levels count from 0, so level 4 is the fifth floor. Elites stand on floors ending in 5,
    // bosses and tombstones on those ending in 0, stores on those ending in 4 or 9. Level 50 is
    // floor 51: it has a boss by a rule of its own, but no tombstone.
    const Case cases[] = {{0, 0, 0, 0, 0},  {3, 0, 0, 0, 1},  {4, 1, 0, 0, 0},  {8, 0, 0, 0, 1}, {9, 0, 1, 1, 0},
                          {14, 1, 0, 0, 0}, {44, 1, 0, 0, 0}, {48, 0, 0, 0, 1}, {49, 0, 1, 1, 0}, {50, 0, 1, 0, 0}};
    for (const Case& c : cases) {
        for (int64_t seed : {int64_t{1}, int64_t{1766459000123}}) {
            Generate(seed, c.level);
            const auto floor = Floor();
            SCOPED_TRACE("level " + std::to_string(c.level) + " seed " + std::to_string(seed));
            EXPECT_EQ(Count(floor, "enemy", 2), c.elites);
            EXPECT_EQ(Count(floor, "enemy", 1), c.bosses);
            EXPECT_EQ(Count(floor, "building", 6), c.tombstones);
            EXPECT_EQ(Count(floor, "building", 11), c.stores);
            const int normals = Count(floor, "enemy", 0);
            EXPECT_GE(normals, 4);
            EXPECT_LE(normals, 6);
            EXPECT_EQ(Count(floor, "building", 0), 1) << "a fountain of life on every floor";
            EXPECT_EQ(Count(floor, "building", 10), 1) << "a chest on every floor";
            const int stones = Count(floor, "building", 8);
            EXPECT_GE(stones, 10);
            EXPECT_LE(stones, 14);
            for (const auto& p : floor) {
                if (p.tag == "enemy") {
                    EXPECT_EQ(gm->configManager.actorInfos[p.id].level, c.level / 10);
                }
            }
        }
    }
}

TEST_F(MapManagerFloorTest, NoWellBeforeTheSixthFloor) {
    bool wellSeen = false;
    // One seed shows little at a chance of 0.4; that 40 in a row miss has a chance of about one in
    // a billion.
    for (int64_t seed = 1; seed <= 40; ++seed) {
        Generate(seed, 4);
        EXPECT_EQ(Count(Floor(), "building", 2), 0);
        Generate(seed, 5);
        wellSeen = wellSeen || Count(Floor(), "building", 2) > 0;
    }
    EXPECT_TRUE(wellSeen) << "a well has a 0.4 chance from the sixth floor on";
}

TEST_F(MapManagerFloorTest, TheHeroAndTheExitHaveFixedCellsAndNothingShares) {
    for (int64_t seed : {int64_t{3}, int64_t{77}, int64_t{1766459000123}}) {
        for (int32_t level : {0, 9, 24}) {
            Generate(seed, level);
            const auto floor = Floor();
            ASSERT_FALSE(floor.empty());
            // The hero comes first and stands outside the block of free cells, so no draw can hand
            // out its cell.
            EXPECT_EQ(floor.front(), (Placed{"hero", 0, 0, 1, 1}));
            int exits = 0;
            std::set<std::pair<int, int>> cells;
            for (const auto& p : floor) {
                EXPECT_TRUE(cells.insert({p.x, p.y}).second) << p.x << "," << p.y << " taken twice";
                EXPECT_TRUE(map->IsInterior(p.x, p.y));
                EXPECT_NE(map->GetElement(p.x, p.y), nullptr);
                if (p.tag == "building" && p.type == 4) {
                    ++exits;
                    EXPECT_EQ(std::make_pair(p.x, p.y), std::make_pair(16, 6));
                }
            }
            EXPECT_EQ(exits, 1);
            size_t occupied = 0;
            for (int x = 0; x < map->wLimit; ++x)
                for (int y = 0; y < map->hLimit; ++y) occupied += map->GetElement(x, y) != nullptr;
            // The cells above are distinct and filled, so equal counts rule out a leftover entry
            // in the grid.
            EXPECT_EQ(occupied, floor.size()) << "the grid holds exactly the placed objects";
        }
    }
}

TEST_F(MapManagerFloorTest, EveryChoiceIsOneCountedDraw) {
    for (int32_t level : {0, 4, 9, 13, 50}) {
        Generate(99, level);
        const auto floor = Floor();
        const int32_t L = level;
        int enemies = 0, randomBuildings = 0, stones = 0;
        for (const auto& p : floor) {
            enemies += p.tag == "enemy";
            // The exit (type 4) has a fixed cell and takes no chance draw; its variant is the
            // final 1 in the sum.
            randomBuildings += p.tag == "building" && p.type != 4;
            stones += p.tag == "building" && p.type == 8;
        }
        // Chance draws: one per attempt, including the chances of 1 and every stone.
        const int attempts = 7 + (L > 4) + ((L + 1) % 10 == 0) + stones + ((L + 1) % 10 == 4 || (L + 1) % 10 == 9);
        // Counts of normals and stones, an id and a cell per enemy, a cell and a variant per building, the
        // exit's variant.
        const int expected = 2 + 2 * enemies + attempts + 2 * randomBuildings + 1;
        // On level 0 with 4 enemies, 10 stones and nothing from the 0.1 chances, that is 2 + 8 +
        // 17 + 2 * 12 + 1 = 52. The sum counts a cell draw for each object, which holds because at
        // most 30 objects share the 56 free cells.
        EXPECT_EQ(map->mapData.rndTimes, expected) << "level " << level;
    }
}

namespace {

// The floor that the layout rules give, worked out with a generator of its own, one draw after another in
// the rules' order: the hero, the count of normal enemies, an id and then a cell for each enemy, the elite
// and the boss, and for each building its chance, its cell and its variant (the stones' count first).
struct RulesFloor {
    std::vector<Placed> placed;
    int32_t draws = 0;
};

// Shares the config and SeedRandom with the map manager but none of its layout code. A changed
// chance, or a new building type, has to be entered here at the same place in the order.
RulesFloor LayOutByTheRules(const ConfigManager& config, int64_t seed, int32_t L) {
    RulesFloor out;
    SeedRandom rnd(seed, 0);
    // A draw of 0.7 with n = 5 gives 3.5 and so index 3. Counting inside index and chance keeps
    // draws equal to the number of Rand() calls.
    auto index = [&](int n) {
        ++out.draws;
        return static_cast<int32_t>(std::floor(rnd.Rand() * static_cast<float>(n)));
    };
    // Draws even when p is 1, so a building that is certain still moves the generator on.
    auto chance = [&](float p) {
        ++out.draws;
        return rnd.Rand() < p;
    };
    std::vector<std::pair<int, int>> free;
    for (int y = 2; y <= 5; ++y)
        for (int x = 2; x <= 15; ++x) free.push_back({x, y});
    // Picks among the cells at or beyond both minimums. If none fits, it returns (3, 3), takes no
    // draw and leaves the list as it is.
    auto cell = [&](int minX, int minY) {
        std::vector<size_t> fit;
        for (size_t i = 0; i < free.size(); ++i)
            if (free[i].first >= minX && free[i].second >= minY) fit.push_back(i);
        if (fit.empty()) return std::make_pair(3, 3);
        const size_t at = fit[static_cast<size_t>(index(static_cast<int>(fit.size())))];
        const auto taken = free[at];
        // Erasing keeps the order of the remaining cells; moving the last one into the gap would
        // change what later indices point to.
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(at));
        return taken;
    };
    auto enemy = [&](int32_t type, std::pair<int, int> limit) {
        std::vector<int32_t> ids;
        for (const ActorInfo& info : config.actorInfos)
            if (info.type == type && info.level == L / 10) ids.push_back(info.id);
        // Without a candidate the id is 0 and takes no draw. On level 27, tier 2, a normal enemy
        // is id 8 or 9.
        const int32_t id = ids.empty() ? 0 : ids[static_cast<size_t>(index(static_cast<int>(ids.size())))];
        const auto at = cell(limit.first, limit.second);
        out.placed.push_back({"enemy", id, type, at.first, at.second});
    };
    // Needs at least one record of the type, which SmallConfig has for 0 to 12. Type 8 has two,
    // ids 8 and 13.
    auto building = [&](int32_t type, std::pair<int, int> at) {
        std::vector<int32_t> ids;
        for (const BuildingInfo& info : config.buildingInfos)
            if (info.type == type) ids.push_back(info.id);
        const int32_t id = ids[static_cast<size_t>(index(static_cast<int>(ids.size())))];
        out.placed.push_back({"building", id, type, at.first, at.second});
    };
    auto maybe = [&](int32_t type, float p) {
        // The order is chance, cell, variant: cell(0, 0) is an argument, so it runs before the
        // body of building. A failed chance costs one draw and no cell.
        if (chance(p)) building(type, cell(0, 0));
    };
    out.placed.push_back({"hero", 0, 0, 1, 1});
    const int32_t normals = index(3) + 4;
    for (int32_t i = 0; i < normals; ++i) enemy(0, {0, 0});
    // The limit leaves row 5 with x from 5 to 15. At most 6 of these 11 cells are taken by normal
    // enemies, so one is free.
    if ((L + 1) % 10 == 5) enemy(2, {5, 5});
    if (L == 50 || (L + 1) % 10 == 0) enemy(1, {5, 5});
    maybe(0, 1);
    maybe(1, 0.1f);
    if (L > 4) maybe(2, 0.4f);
    maybe(3, 0.1f);
    building(4, {16, 6});
    maybe(5, 0.1f);
    if ((L + 1) % 10 == 0) maybe(6, 1);
    maybe(7, 0.1f);
    // Drawn here, after the earlier buildings, not together with the count of enemies.
    const int32_t stones = index(5) + 10;
    for (int32_t i = 0; i < stones; ++i) maybe(8, 1);
    maybe(12, 0.1f);
    // Type 10 follows 12 on purpose; sorting these calls by number would shift the draws.
    maybe(10, 1);
    if ((L + 1) % 10 == 4 || (L + 1) % 10 == 9) maybe(11, 1);
    return out;
}

} // namespace

TEST_F(MapManagerFloorTest, EveryDrawIsTakenInTheOrderOfTheLayoutRules) {
    // Floors with an elite, a boss and a tombstone, a store, the last floor; several enemy records and two
    // stone records per choice, so that a draw taken out of turn moves something.
    for (int64_t seed : {int64_t{1}, int64_t{20261223}, int64_t{1766459000123}}) {
        for (int32_t level : {0, 4, 9, 13, 27, 50}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " level " + std::to_string(level));
            const RulesFloor rules = LayOutByTheRules(gm->configManager, seed, level);
            Generate(seed, level);
            EXPECT_EQ(Floor(), rules.placed);
            // An extra draw at the very end would leave this floor unchanged but shift the next
            // floor of the run.
            EXPECT_EQ(map->mapData.rndTimes, rules.draws);
        }
    }
}

TEST_F(MapManagerFloorTest, TheSameSeedAndCountGiveTheSameFloor) {
    Generate(1766459000123, 7);
    const auto first = Floor();
    const int32_t draws = map->mapData.rndTimes;
    Generate(1766459000123, 7);
    EXPECT_EQ(Floor(), first);
    EXPECT_EQ(map->mapData.rndTimes, draws);
    Generate(1766459000124, 7);
    EXPECT_NE(Floor(), first);
}

TEST_F(MapManagerFloorTest, AContinuedRunBuildsTheFloorTheRunWouldBuildNext) {
    Generate(42, 0);
    std::vector<std::pair<int32_t, std::vector<Placed>>> entered;  // draw count at the entrance, floor
    for (int32_t level = 1; level <= 3; ++level) {
        // Unlike Generate, this keeps the generator running from floor to floor.
        map->mapData.level = level;
        // Read before the layout, since CreateMapElements raises the count.
        const int32_t atEntrance = map->mapData.rndTimes;
        map->RecoverMapElements();
        map->CreateMapElements();
        entered.push_back({atEntrance, Floor()});
    }
    for (int32_t level = 1; level <= 3; ++level) {
        // A new generator wound on by the saved count must land where the running one stood.
        Generate(42, level, entered[level - 1].first);
        EXPECT_EQ(Floor(), entered[level - 1].second) << "level " << level;
    }
}

TEST_F(MapManagerFloorTest, ChoicesWithoutCandidatesTakeNoDraw) {
    map->seedRandom = SeedRandom(5, 0);
    map->mapData.level = 60;  // tier 6: no records
    EXPECT_EQ(map->GetEnemyID(EnemyType::normal), 0);
    EXPECT_EQ(map->mapData.rndTimes, 0);
    map->mapData.level = 12;
    const int32_t id = map->GetEnemyID(EnemyType::boss);
    // Level 12 is tier 1 with ids 4 to 7, the boss last.
    EXPECT_EQ(id, 7);
    EXPECT_EQ(map->mapData.rndTimes, 1) << "a single candidate still takes its draw";
    map->posList = {MapPos(2, 2), MapPos(6, 4)};
    // (6, 4) meets the x limit but not the y limit, so nothing fits and the list keeps both cells.
    EXPECT_TRUE(map->GetRandomPos({5, 5}).Equals(MapPos(3, 3)));
    EXPECT_EQ(map->posList.size(), 2u);
    EXPECT_EQ(map->mapData.rndTimes, 1);
    EXPECT_TRUE(map->GetRandomPos({5, 4}).Equals(MapPos(6, 4)));
    EXPECT_EQ(map->posList.size(), 1u);
    EXPECT_EQ(map->mapData.rndTimes, 2);
}

TEST_F(MapManagerFloorTest, TheFloorIsWalledOnItsOuterRing) {
    map->CreateFloor();
    // 114 tiles here and 30 in the wall map add up to the 144 cells of the 18 by 8 board.
    EXPECT_EQ(map->floorTilemapMap->TileCount(), 16u * 6u + 18u) << "the interior and the top row";
    EXPECT_EQ(map->wallTilemapMap->TileCount(), 2u * 7u + 16u) << "the sides and the bottom row";
    EXPECT_EQ(map->floorTilemapMap->GetTile(5, 5), &map->floorTile);
    // The top row shows the wall tile but lies in the floor map, corners included, so the wall map
    // is empty at (0, 7).
    EXPECT_EQ(map->floorTilemapMap->GetTile(5, 7), &map->wallTile);
    EXPECT_EQ(map->wallTilemapMap->GetTile(0, 7), nullptr);
    EXPECT_EQ(map->wallTilemapMap->GetTile(0, 3), &map->wallTile);
    EXPECT_EQ(map->wallTilemapMap->GetTile(9, 0), &map->wallTile);
}

TEST_F(MapManagerFloorTest, ClearingAFloorPoolsEverythingForTheNext) {
    Generate(8, 2);
    const size_t placed = map->elementParent->children().size();
    map->RecoverMapElements();
    // Counted while everything is pooled. Pooled objects still belong to the scene, so creating
    // even one more for the next floor would raise the number.
    const size_t objects = engine::Scene::Current().ObjectCount();
    EXPECT_TRUE(map->elementParent->children().empty());
    EXPECT_EQ(static_cast<size_t>(map->heroPool.Size() + map->enemyPool.Size() + map->buildingPool.Size()), placed);
    for (int x = 0; x < map->wLimit; ++x)
        for (int y = 0; y < map->hLimit; ++y) EXPECT_EQ(map->GetElement(x, y), nullptr);
    EXPECT_TRUE(engine::Scene::Current().FindGameObjectsWithTag("enemy").empty());
    // The same seed and level ask each pool for as many objects as it got back; another floor
    // could need more.
    Generate(8, 2);
    EXPECT_EQ(map->elementParent->children().size(), placed);
    EXPECT_EQ(engine::Scene::Current().ObjectCount(), objects) << "the same objects, taken from the pools";
}
