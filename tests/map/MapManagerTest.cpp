/*
 * Checks the run's record and what is derived from it: counted random draws, run money, starting,
 * storing and continuing a run, and refusing damaged saves. The same seed and draw count must
 * always lead to the same next number, and continuing a floor rests on that. The first tests use a
 * bare MapManager; the stored-run tests add a game manager with small content lists and a cloud
 * whose answers the test gives by hand. The last one builds real floors and compares them cell by
 * cell. Preferences are kept in memory and renewed between tests, so no save carries over.
 */
#include "map/MapManager.h"

#include "FloorFixture.h"

#include "core/CallLog.h"
#include "core/GameManager.h"
#include "core/PPKey.h"
#include "core/RecordWriter.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "map/SeedRandom.h"
#include "online/CloudFunctionCaller.h"
#include "progression/PlayerDataManager.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

using engine::Prefs;

namespace {

// Holds a map that belongs to no game object, for the parts that work without a scene.
class MapManagerTest : public ::testing::Test {
protected:
    MapManager map;
};

} // namespace

TEST_F(MapManagerTest, EveryDrawIsCounted) {
    map.seedRandom = SeedRandom(0, 0);
    // The argument's type picks the overload: a float is a chance and gives a bool, an int is a
    // number of choices and gives an index from 0.
    EXPECT_TRUE(map.GetRandomRes(1.0f));
    EXPECT_EQ(map.mapData.rndTimes, 1);
    // One choice can only give 0, yet it still takes a draw. Skipping it would shift every later
    // number of the run.
    EXPECT_EQ(map.GetRandomRes(1), 0);
    EXPECT_EQ(map.mapData.rndTimes, 2);
    // Third draw is 0.54677212: floor(0.54677212 * 10) = 5, and it is not below 0.5.
    EXPECT_EQ(map.GetRandomRes(10), 5);
    EXPECT_FALSE(map.GetRandomRes(0.5f));
    EXPECT_EQ(map.mapData.rndTimes, 4);
    // The largest count a tool accepts still draws, and its count wraps instead of overflowing.
    map.mapData.rndTimes = INT32_MAX;
    // Setting the count does not move the generator, which was built separately; the count matters
    // when a generator is rebuilt from it.
    map.GetRandomRes(3);
    EXPECT_EQ(map.mapData.rndTimes, INT32_MIN);
    map.GetRandomRes(0.5f);
    EXPECT_EQ(map.mapData.rndTimes, INT32_MIN + 1);
}

TEST_F(MapManagerTest, APickFromANegativeSeedStaysInItsRange) {
    map.seedRandom = SeedRandom(-1766000000000, 0);
    for (int value : {1, 3, 5, 56}) {
        for (int i = 0; i < 50; ++i) {
            // The range has to hold for a negative seed as well, as a pick below 0 could not serve
            // as an index.
            const int32_t pick = map.GetRandomRes(value);
            ASSERT_GE(pick, 0) << "of " << value;
            ASSERT_LT(pick, value);
        }
    }
}

TEST_F(MapManagerTest, ANewRunMakesThePlayerIdentifierEvenWithoutAGameManager) {
    engine::Loop::Reset();
    Prefs::UseMemory();
    // No game manager exists here, so the identifier has to be made and stored without one.
    map.StartNewGame(0, Difficulty::Normal);
    EXPECT_EQ(Prefs::GetString(PPKey::gamerID).size(), 36u);
    engine::Loop::Reset();
    Prefs::UseMemory();
}

TEST_F(MapManagerTest, ARebuiltGeneratorDrawsOn) {
    map.seedRandom = SeedRandom(1766459000123, 0);
    for (int i = 0; i < 7; ++i) map.GetRandomRes(100);
    // Seven draws leave the count at 7, so the rebuilt generator starts past them and both give
    // the eighth number next.
    SeedRandom rebuilt(1766459000123, map.mapData.rndTimes);
    EXPECT_EQ(map.seedRandom.Rand(), rebuilt.Rand());
}

TEST_F(MapManagerTest, RunMoneyIsAClampedSinglePrecisionFraction) {
    // What goes into the setter and what the getter then returns. Values are clamped to 0 to
    // 9999999 and kept as a float fraction of the maximum, so 31 comes back as 32 while 2000
    // survives unchanged.
    struct Case {
        int32_t set, read;
    };
    for (const Case& c : {Case{-5, 0}, Case{10000000, 9999999}, Case{31, 32}, Case{2000, 2000}, Case{0, 0}}) {
        map.money(c.set);
        EXPECT_EQ(map.money(), c.read) << "set " << c.set;
    }
    map.money(INT32_MAX);
    // A full purse is the fraction 1, which is also where the largest int ends up.
    EXPECT_EQ(map.mapData.money, 1.0f);
}

TEST_F(MapManagerTest, TimeIsMillisecondsSince1970) {
    const int64_t now = MapManager::GetTime();
    EXPECT_GT(now, 1700000000000);   // after November 2023
    EXPECT_LT(now, 4102444800000);   // before 2100
    // Made after now was read, so its seed, taken from the clock, cannot be smaller.
    const MapData fresh(2, Difficulty::Hard);
    EXPECT_GE(fresh.seed, now);
    EXPECT_EQ(fresh.heroId, 2);
    EXPECT_EQ(fresh.difficulty, 1);
    EXPECT_EQ(fresh.hpRate, 1.0f);
    EXPECT_EQ(fresh.rndTimes, 0);
    EXPECT_TRUE(fresh.souls.empty() && fresh.banList.empty() && fresh.buffs.empty());
}

namespace {

// Answers the clock request when the test says so.
struct FakeCloud : CloudFunctionCaller {
    // Callbacks not yet answered. The test calls one to deliver an answer, and clears the list
    // before a new run so that index 0 is that run's request.
    std::vector<CloudCallback> pending;
    // The seed of each start request. Plain time requests add no entry, and clearing pending
    // leaves this list alone, so the two indexes need not match.
    std::vector<int64_t> seeds;
    void GetNetTimeAsync(CloudCallback cloudCallback) override { pending.push_back(std::move(cloudCallback)); }
    void GetRunStartTime(int64_t seed, CloudCallback cloudCallback) override {
        seeds.push_back(seed);
        pending.push_back(std::move(cloudCallback));
    }
};

// A scene with the game manager (three heroes, four souls, every affix), a cloud stand-in and the map.
class StoredRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::Reset();
        engine::Scene::Current().Clear();
        Prefs::UseMemory();
        auto* root = engine::Scene::Current().Create("GameManager");
        game = root->AddComponent<GameManager>();
        // These sizes set the valid ids: heroes 0 to 2, souls 0 to 3, affixes 0 to 80. SomeRun
        // uses the highest of each, and the damaged records go one past them.
        game->configManager.heroInfos.resize(3);
        for (int32_t i = 0; i < 4; ++i) game->configManager.soulInfos.push_back(SoulInfo{i, 0, {}});
        game->configManager.affixInfos.resize(81);
        cloud = engine::Scene::Current().Create("Cloud", root)->AddComponent<FakeCloud>();
        game->cloudFunction = cloud;
        map = engine::Scene::Current().Create("Map", root)->AddComponent<MapManager>();
        game->map = map;
        game->uIManager = engine::Scene::Current().Create("UI", root)->AddComponent<UIManager>();
        PlayerDataManager::ResetInstance();
        // Cleared last, so that calls made while setting up do not count as the test's own.
        CallLog::Clear();
    }
    void TearDown() override {
        // The sink goes first: a test's sink writes to a local vector that is gone by now, and a
        // line logged during the clean-up would reach it.
        engine::Log::SetSink(nullptr);
        engine::Log::SetQuiet(false);
        engine::Scene::Current().Clear();
        engine::Loop::Reset();
        Prefs::UseMemory();
        PlayerDataManager::ResetInstance();
        CallLog::Clear();
    }
    // A valid run whose fields mostly differ from a fresh one's, so a field lost in storing or
    // left over from an earlier run shows up.
    static MapData SomeRun() {
        MapData run(2, Difficulty::veryHard);
        run.hpRate = 0.375f;
        run.souls = {{3, 2}, {0, 5}};
        run.shieldPoint = 4;
        run.banList = {1, 2};
        run.resurrectionPoint = 1;
        run.seed = 1766459000123;
        run.rndTimes = 812;
        run.level = 7;
        run.gold = 95;
        run.buffs = {{80, 0.1f}, {3, 12}};
        // Stored as a fraction, like the money setter does, so it reads back as 32.
        run.money = 31 / PlayerDataManager::maxMoney;
        return run;
    }
    GameManager* game = nullptr;
    FakeCloud* cloud = nullptr;
    MapManager* map = nullptr;
};

} // namespace

TEST_F(StoredRunTest, ContinuingReadsTheWholeRecordBack) {
    const MapData run = SomeRun();
    const std::string text = RecordWriter::ToText(run);
    // rfind with position 0 matches at the very start or not at all, so this pins the order of the
    // first fields and the way numbers are written.
    EXPECT_EQ(text.rfind(R"({"hpRate":0.375,"souls":[{"id":3,"amount":2})", 0), 0u) << text;
    Prefs::SetString(PPKey::mapData, text);
    EXPECT_TRUE(MapManager::HasStoredRun());
    ASSERT_TRUE(map->ContinueGame());
    // Building the floor draws on from the saved count; everything else is as stored.
    EXPECT_GT(map->mapData.rndTimes, run.rndTimes);
    // With the draw count put back, comparing the two texts covers every written field at once.
    MapData read = map->mapData;
    read.rndTimes = run.rndTimes;
    EXPECT_EQ(RecordWriter::ToText(read), text);
    EXPECT_EQ(map->mapData.seed, 1766459000123);
    EXPECT_EQ(map->mapData.buffs[0].value, 0.1f);
    EXPECT_EQ(map->money(), 32);
    EXPECT_EQ(Prefs::GetString(PPKey::mapData), text) << "continuing does not rewrite the save";
}

namespace {
// A JSON list of `n` copies of `entry` (far more entries than the game has souls).
std::string Repeated(int n, const std::string& entry) {
    std::string out = "[";
    // The comma goes before each entry but the first, so n = 2 gives "[e,e]".
    for (int i = 0; i < n; ++i) out += (i ? "," : "") + entry;
    return out + "]";
}
} // namespace

TEST_F(StoredRunTest, ADamagedRunIsKeptAsideAndNotContinued) {
    const std::string good = RecordWriter::ToText(SomeRun());
    // Swaps one field of a good record for another JSON value, so a refusal comes down to that
    // field.
    auto with = [&](const std::string& field, const std::string& value) {
        nlohmann::json j = nlohmann::json::parse(good);
        j[field] = nlohmann::json::parse(value);
        return j.dump();
    };
    // The first three are not a JSON object at all; the others spoil one field each. Ids 3, 4 and
    // 81 are one past the heroes, souls and affixes set up, and money 2.5 is beyond the full
    // fraction of 1.
    const std::string documents[] = {
        "{\"hpRate\":1,",
        "null",
        "[]",
        with("heroId", "3"),
        with("heroId", "-1"),
        with("level", "-1"),
        with("level", "51"),
        with("difficulty", "3"),
        with("rndTimes", "-5"),
        with("gold", "\"many\""),
        with("souls", R"([{"id":4,"amount":1}])"),
        with("banList", "[9]"),
        with("buffs", R"([{"id":81,"value":1}])"),
        with("money", "2.5"),
        with("seed", "1e300"),
        // Values the game's arithmetic cannot hold, lists far beyond the content, repeated ids.
        with("gold", "2147483647"),
        with("shieldPoint", "2000000000"),
        with("rndTimes", "2147483647"),
        with("resurrectionPoint", "100000"),
        with("hpRate", "1e30"),
        with("buffs", R"([{"id":1,"value":1e10}])"),
        with("buffs", R"([{"id":1,"value":1},{"id":1,"value":2}])"),
        with("souls", R"([{"id":1,"amount":1},{"id":1,"amount":1}])"),
        with("souls", R"([{"id":1,"amount":2000000000}])"),
        with("banList", "[1, 1]"),
        with("souls", Repeated(100000, R"({"id":1,"amount":1})")),
        with("banList", Repeated(1001, "1")),
    };
    std::vector<std::string> logged;
    engine::Log::SetQuiet(true);
    engine::Log::SetSink([&](engine::Log::Level, const std::string& line) { logged.push_back(line); });
    for (const std::string& text : documents) {
        logged.clear();
        // A new store for each document, so the copy found under mapData.damaged comes from this
        // one and not from the one before.
        Prefs::UseMemory();
        Prefs::SetString(PPKey::mapData, text);
        // Starts from a default record, so the level check below would show a value taken over
        // from a refused one.
        map->mapData = MapData();
        EXPECT_FALSE(map->ContinueGame()) << text;
        EXPECT_EQ(map->mapData.level, 0) << text;
        EXPECT_FALSE(Prefs::HasKey(PPKey::mapData)) << text;
        // The text is kept unchanged under the other key and removed from the first, so the game
        // no longer offers the run but nothing is lost.
        EXPECT_EQ(Prefs::GetString("mapData.damaged"), text);
        EXPECT_FALSE(MapManager::HasStoredRun());
        ASSERT_EQ(logged.size(), 1u) << text;
        EXPECT_NE(logged[0].find("'mapData.damaged'"), std::string::npos) << logged[0];
    }
    // An empty store is no damage: continuing fails without setting a copy aside.
    Prefs::UseMemory();
    EXPECT_FALSE(map->ContinueGame()) << "nothing stored";
    EXPECT_FALSE(Prefs::HasKey("mapData.damaged"));
}

TEST_F(StoredRunTest, ANewRunStartsFreshAndStoresNothingYet) {
    // An old run is in place first, so level 7, its money or its souls would show if the new run
    // kept them.
    map->mapData = SomeRun();
    map->StartNewGame(1, Difficulty::Hard);
    EXPECT_EQ(map->mapData.heroId, 1);
    EXPECT_EQ(map->mapData.difficulty, 1);
    EXPECT_EQ(map->mapData.level, 0);
    EXPECT_EQ(map->mapData.money, 0.0f);
    EXPECT_TRUE(map->mapData.souls.empty());
    EXPECT_FALSE(Prefs::HasKey(PPKey::mapData));
    const std::string id = Prefs::GetString(PPKey::gamerID);
    EXPECT_EQ(id.size(), 36u);

    // An existing identifier stays.
    map->StartNewGame(0, Difficulty::Normal);
    EXPECT_EQ(Prefs::GetString(PPKey::gamerID), id);
}

TEST_F(StoredRunTest, TheStartTimeIsStoredOnlyFromAGoodAnswer) {
    struct Case {
        bool success;
        const char* answer;
        const char* stored;
    };
    const Case cases[] = {
        {true, R"({"time":1766459000123})", "1766459000123"},
        {false, "", "earlier"},
        {true, "gateway error", "earlier"},
        {true, "{}", "earlier"},
        {true, R"({"time":"soon"})", "earlier"},
    };
    for (const Case& c : cases) {
        // The marker shows both that nothing is written before the answer comes and that a bad
        // answer leaves the stored value alone.
        Prefs::SetString(PPKey::startTime, "earlier");
        cloud->pending.clear();
        map->StartNewGame(0, Difficulty::Normal);
        ASSERT_EQ(cloud->pending.size(), 1u) << "the run does not wait for the answer";
        EXPECT_EQ(Prefs::GetString(PPKey::startTime), "earlier");
        // Delivers the answer late, as a network would. Text that is not JSON, a missing time and
        // a time that is not a number are all ignored.
        cloud->pending[0](c.success, c.answer);
        EXPECT_EQ(Prefs::GetString(PPKey::startTime), c.stored) << c.answer;
    }
}

TEST_F(StoredRunTest, ARunsStartAsksTheClockWithItsSeedAndKeepsOnlyItsOwnToken) {
    Prefs::SetString(PPKey::startToken, "an earlier run's");
    cloud->pending.clear();
    map->StartNewGame(0, Difficulty::Normal);
    ASSERT_EQ(cloud->seeds.size(), 1u);
    EXPECT_EQ(cloud->seeds[0], map->mapData.seed);
    // The old token is dropped as soon as the run starts, before the answer. If it stayed, a
    // failed request would leave this run with another run's token.
    EXPECT_FALSE(Prefs::HasKey(PPKey::startToken)) << "a run without an answer sends no token";
    cloud->pending[0](true, R"({"time":1766459000123,"token":"s1.token"})");
    EXPECT_EQ(Prefs::GetString(PPKey::startToken), "s1.token");
    // An older service's answer has no token; a failed request leaves none.
    for (const auto& [success, answer] : {std::pair{true, R"({"time":1766459000123})"}, std::pair{false, ""}}) {
        cloud->pending.clear();
        // On the first pass s1.token from above is still stored, so its absence afterwards again
        // shows that the start removed it.
        map->StartNewGame(0, Difficulty::Normal);
        cloud->pending[0](success, answer);
        EXPECT_FALSE(Prefs::HasKey(PPKey::startToken)) << answer;
    }
}

TEST_F(StoredRunTest, RunMoneyCounterShowsThePlayersTotal) {
    PlayerDataManager::instance()->money(2000);
    map->money(31);
    map->money(-5);
    map->money(20000000);
    // The last two numbers are the total before and after the change, each the saved 2000 plus the
    // run's money: 2000 + 31 for the first, and 2000 + 9999999 = 10001999 for the clamped last
    // one.
    const std::vector<std::string> expected = {
        "UIManager.CreateNumberBoard 1 2000 2031",
        // 31 was kept as a fraction that reads back as 32.
        "UIManager.CreateNumberBoard 1 2032 2000",
        "UIManager.CreateNumberBoard 1 2000 10001999",
    };
    EXPECT_EQ(CallLog::Entries(), expected);
    EXPECT_EQ(map->money(), 9999999);
    EXPECT_EQ(PlayerDataManager::instance()->money(), 2000) << "run money stays apart from saved money";
}

namespace {

// Its Floor hides the fixture's function of the same name. This one reads the cell grid instead of
// the children of elementParent, so it compares where things stand and not the order they were
// placed in.
class ContinuedFloorTest : public floortest::FloorTest {
protected:
    // Every occupied cell as "x,y tag name", column by column.
    std::vector<std::string> Floor() const {
        std::vector<std::string> out;
        for (int32_t x = 0; x < map->wLimit; ++x)
            for (int32_t y = 0; y < map->hLimit; ++y)
                if (engine::GameObject* obj = map->GetElement(x, y))
                    out.push_back(std::to_string(x) + "," + std::to_string(y) + " " + obj->tag.str() + " " + obj->name);
        return out;
    }
};

} // namespace

TEST_F(ContinuedFloorTest, AContinuedRunRebuildsTheSameFloorEveryTime) {
    map->mapData = MapData(0, Difficulty::Normal);
    map->mapData.seed = 1766459000123;
    map->mapData.level = 6;
    map->mapData.rndTimes = 400;
    // A run in progress: its generator has taken the 400 counted draws.
    map->seedRandom = SeedRandom(map->mapData.seed, map->mapData.rndTimes);
    // Entering floor 7 stores the run before the floor draws anything.
    map->GoToNextLevel();
    // This record holds level 7 and the count from before the floor's draws, so each continuation
    // starts at the same point of the sequence.
    const std::string saved = Prefs::GetString(PPKey::mapData);
    const std::vector<std::string> entered = Floor();
    ASSERT_FALSE(entered.empty());
    // The second pass shows that continuing once neither changed the save nor left anything behind
    // that alters the next build.
    for (int attempt = 0; attempt < 2; ++attempt) {
        map->Exit();
        // Emptied so that the level, seed and count have to come from the store.
        map->mapData = MapData();
        ASSERT_TRUE(map->ContinueGame());
        EXPECT_EQ(map->mapData.level, 7);
        EXPECT_EQ(Floor(), entered) << "attempt " << attempt;
        EXPECT_EQ(Prefs::GetString(PPKey::mapData), saved);
    }
}
