#include "map/MapManager.h"

#include "map/SeedRandom.h"

#include <gtest/gtest.h>

namespace {

class MapManagerTest : public ::testing::Test {
protected:
    MapManager map;
};

} // namespace

TEST_F(MapManagerTest, EveryDrawIsCounted) {
    map.seedRandom = SeedRandom(0, 0);
    EXPECT_TRUE(map.GetRandomRes(1.0f));
    EXPECT_EQ(map.mapData.rndTimes, 1);
    EXPECT_EQ(map.GetRandomRes(1), 0);
    EXPECT_EQ(map.mapData.rndTimes, 2);
    // Third draw is 0.54677212: floor(0.54677212 * 10) = 5, and it is not below 0.5.
    EXPECT_EQ(map.GetRandomRes(10), 5);
    EXPECT_FALSE(map.GetRandomRes(0.5f));
    EXPECT_EQ(map.mapData.rndTimes, 4);
}

TEST_F(MapManagerTest, ARebuiltGeneratorDrawsOn) {
    map.seedRandom = SeedRandom(1766459000123, 0);
    for (int i = 0; i < 7; ++i) map.GetRandomRes(100);
    SeedRandom rebuilt(1766459000123, map.mapData.rndTimes);
    EXPECT_EQ(map.seedRandom.Rand(), rebuilt.Rand());
}

TEST_F(MapManagerTest, RunMoneyIsAClampedSinglePrecisionFraction) {
    struct Case {
        int32_t set, read;
    };
    for (const Case& c : {Case{-5, 0}, Case{10000000, 9999999}, Case{31, 32}, Case{2000, 2000}, Case{0, 0}}) {
        map.money(c.set);
        EXPECT_EQ(map.money(), c.read) << "set " << c.set;
    }
    map.money(INT32_MAX);
    EXPECT_EQ(map.mapData.money, 1.0f);
}

TEST_F(MapManagerTest, TimeIsMillisecondsSince1970) {
    const int64_t now = MapManager::GetTime();
    EXPECT_GT(now, 1700000000000);   // after November 2023
    EXPECT_LT(now, 4102444800000);   // before 2100
    const MapData fresh(2, Difficulty::Hard);
    EXPECT_GE(fresh.seed, now);
    EXPECT_EQ(fresh.heroId, 2);
    EXPECT_EQ(fresh.difficulty, 1);
    EXPECT_EQ(fresh.hpRate, 1.0f);
    EXPECT_EQ(fresh.rndTimes, 0);
    EXPECT_TRUE(fresh.souls.empty() && fresh.banList.empty() && fresh.buffs.empty());
}
