/*
 * Plays rounds of a floor and checks who acts when, what happens to actors that die or join
 * midway, and how a floor is saved, left and rebuilt. The scheduling tests place actors by hand
 * and read the order of turns from the fixture's log. The hero there waits, so the loop falls idle
 * at its turn until the test calls ActEnd, which lets the rest of the round run. The later tests
 * let the map generate its floor from a seed and compare what stands on it.
 */
#include "map/MapManager.h"

#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Summon.h"
#include "core/PPKey.h"
#include "core/RecordReader.h"
#include "map/FloorFixture.h"

using floortest::FloorTest;
using floortest::Property;
using floortest::ScriptedActor;

namespace {

// Where LoggingSummon writes, or null for no logging. A test that points it at the fixture's log
// must set it back to null, since the log dies with the fixture while this pointer lives on.
std::vector<std::string>* summonLog = nullptr;

// A summon that logs its turn and ends it.
class LoggingSummon : public Summon {
public:
    void StartToAct() override {
        if (summonLog) summonLog->push_back("summon");
        ActEnd();
    }
};

// A floor of scripted actors, all in fast mode: the hero waits for the test to end its turn.
class MapManagerRoundsTest : public FloorTest {
protected:
    ScriptedActor* Scripted(const char* tag, int x, int y, const std::string& label) {
        ScriptedActor* a = Place(tag, x, y, label);
        a->fastModeRes = 1;
        return a;
    }
    // Placement order differs from turn order on purpose: the summon is placed first and the hero
    // third, so a schedule that merely followed placement would fail. The two enemies do act in
    // the order they were placed.
    void SetUpRound() {
        s1 = Scripted("summon", 2, 5, "s1");
        e1 = Scripted("enemy", 6, 3, "e1");
        hero = Scripted("hero", 1, 1, "hero");
        hero->mode = ScriptedActor::Mode::wait;
        // Resumes 2 points a round up to a limit of 3: the first round gives 2, and the second,
        // with none spent, gives 3 instead of 4.
        hero->property = Property(3, 1, 2, 3);
        e2 = Scripted("enemy", 9, 4, "e2");
    }
    ScriptedActor *hero = nullptr, *e1 = nullptr, *e2 = nullptr, *s1 = nullptr;
};

} // namespace

TEST_F(MapManagerRoundsTest, TheHeroActsFirstThenTheEnemiesThenTheSummons) {
    SetUpRound();
    map->BeginningOfTheBattle();
    engine::Loop::RunUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"hero"}));
    EXPECT_EQ(map->currActor, hero->gameObject);
    EXPECT_EQ(hero->ap(), 2) << "every actor has its round's action points before the first turn";
    EXPECT_EQ(e1->ap(), 1);
    EXPECT_EQ(s1->ap(), 1);
    EXPECT_EQ(Calls("UIManager.CreateMapLayerBoard").size(), 1u);
    // The enemies and the summon end their own turns, so this one call carries the round through
    // to the hero's next turn, where the loop falls idle again.
    hero->ActEnd();
    engine::Loop::RunUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"hero", "e1", "e2", "s1", "hero"}));
    EXPECT_FALSE(e1->isEndOfTurn) << "a new round cleared the flags";
    EXPECT_EQ(hero->ap(), 3) << "the new round's points, capped at the limit";
}

TEST_F(MapManagerRoundsTest, ASummonMadeDuringTheRoundActsInItAfterTheEnemies) {
    SetUpRound();
    // Takes the scripted summon off the floor, both the object and its cell, so the one made below
    // is the sole summon to be scheduled.
    s1->gameObject->SetActive(false);
    map->ClearElement(2, 5);
    summonLog = &log;
    map->summonPfb = [] {
        engine::GameObject* obj = engine::Scene::Current().Create("Summon");
        obj->tag = "summon";
        obj->AddComponent<LoggingSummon>();
        return obj;
    };
    map->BeginningOfTheBattle();
    engine::Loop::RunUntilIdle();
    // The new summon does not pass through Scripted, which sets fastModeRes on the others, so the
    // stored setting is turned on before it is made.
    engine::Prefs::SetInt(PPKey::fastMode, 1);
    map->CreateSummon(MapPos(3, 3), 0, 2);
    auto* summon = map->GetElement(3, 3)->GetComponent<Summon>();
    ASSERT_NE(summon, nullptr);
    EXPECT_EQ(summon->level, 2);
    EXPECT_FALSE(summon->isEndOfTurn);
    EXPECT_EQ(summon->ap(), 1) << "its round's action points at once";
    hero->ActEnd();
    engine::Loop::RunUntilIdle();
    summonLog = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"hero", "e1", "e2", "summon", "hero"}));
}

TEST_F(MapManagerRoundsTest, ADeadEnemyIsNoLongerScheduled) {
    SetUpRound();
    // The cell is emptied first because a real Enemy takes e1's place on it. That enemy writes
    // nothing to the log, so its turn never shows in the expected order.
    map->ClearElement(6, 3);
    e1->gameObject->SetActive(false);
    Enemy* poisoned = Place<Enemy>("enemy", 6, 3);
    poisoned->fastModeRes = 1;
    map->BeginningOfTheBattle();
    engine::Loop::RunUntilIdle();
    // Dying in its own turn passes the turn on at once.
    poisoned->poisonPoint(100);
    hero->ActEnd();
    engine::Loop::RunUntilIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"hero", "e2", "s1", "hero"}));
    EXPECT_FALSE(poisoned->gameObject->activeSelf());
    EXPECT_EQ(map->GetElement(6, 3), nullptr);
    // The dead enemy went into the pool, besides being hidden and taken off its cell.
    EXPECT_EQ(map->enemyPool.Size(), 1);
    // Dying in another's turn: the next query does not find it.
    e2->hpRate(0);
    e2->gameObject->SetActive(false);
    hero->ActEnd();
    engine::Loop::RunUntilIdle();
    // The second round adds just s1 and the hero: neither the poisoned enemy nor e2 gets a turn.
    EXPECT_EQ(log, (std::vector<std::string>{"hero", "e2", "s1", "hero", "s1", "hero"}));
}

TEST_F(MapManagerRoundsTest, TheNextFloorIsSavedBeforeItDrawsAndContinuesTheSame) {
    map->mapData = MapData(0, Difficulty::Normal);
    map->mapData.seed = 1766459000123;
    map->Create();
    EXPECT_EQ(Calls("SoundManager.PlayBGM"), (std::vector<std::string>{"SoundManager.PlayBGM BGM.mp3 1"}));
    EXPECT_EQ(map->currActor, engine::Scene::Current().FindWithTag("hero"));
    // The draws that building floor 0 took. The save must carry this count, because a generator
    // rebuilt from the seed and the count then gives floor 1 the same numbers again.
    const int32_t atEntrance = map->mapData.rndTimes;
    map->GoToNextLevel();
    const auto saved = RecordReader::FromText<MapData>(engine::Prefs::GetString(PPKey::mapData), "mapData");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved.value.level, 1);
    EXPECT_EQ(saved.value.rndTimes, atEntrance) << "saved before the new floor's first draw";
    EXPECT_GT(map->mapData.rndTimes, atEntrance);
    const auto floor1 = Floor();
    const int32_t drawn = map->mapData.rndTimes;
    EXPECT_EQ(floor1.front().tag, "hero");
    EXPECT_EQ(Calls("UIManager.CreateMapLayerBoard").size(), 2u);

    // Exit takes the floor down, so what stands there after ContinueGame was built from the stored
    // record. The same seed and starting count must give the same objects in the same order and
    // end on the same count.
    map->Exit();
    ASSERT_TRUE(map->ContinueGame());
    EXPECT_EQ(Floor(), floor1);
    EXPECT_EQ(map->mapData.rndTimes, drawn);
    EXPECT_EQ(map->mapData.level, 1);
}

TEST_F(MapManagerRoundsTest, ExitClearsTheFloorTheMarksAndTheTurn) {
    map->mapData = MapData(0, Difficulty::Normal);
    map->Create();
    // Gives the hero's turn time to begin, so that there are marks for Exit to clear.
    engine::Loop::Run(0.5f);
    EXPECT_GT(map->tipTilemapMap->TileCount(), 0u) << "the hero's turn marks its ranges";
    map->Exit();
    EXPECT_EQ(map->currActor, nullptr);
    EXPECT_TRUE(map->elementParent->children().empty());
    EXPECT_EQ(map->floorTilemapMap->TileCount(), 0u);
    EXPECT_EQ(map->wallTilemapMap->TileCount(), 0u);
    EXPECT_EQ(map->tipTilemapMap->TileCount(), 0u);
    EXPECT_TRUE(engine::Loop::RunUntilIdle()) << "nothing of the floor runs on";
}

TEST_F(MapManagerRoundsTest, ARoundOfTheGeneratedFloorReachesTheHeroAgain) {
    engine::Prefs::SetInt(PPKey::fastMode, 1);
    map->mapData = MapData(0, Difficulty::Normal);
    map->Create();
    engine::Loop::Tick(0.01f);
    auto* hero = engine::Scene::Current().FindWithTag("hero")->GetComponent<Hero>();
    EXPECT_TRUE(hero->waitCmd);
    EXPECT_EQ(hero->currCMD, CMDType::move);
    EXPECT_FALSE(hero->moveRangePos().empty());
    hero->ActEnd();
    // Generated enemies act by themselves, so the loop gets a limit of 10 instead of the default.
    engine::Loop::RunUntilIdle(10.0f);
    EXPECT_EQ(map->currActor, hero->gameObject) << "every enemy took its turn and a new round began";
    EXPECT_TRUE(hero->waitCmd);
    for (engine::GameObject* obj : engine::Scene::Current().FindGameObjectsWithTag("enemy"))
        EXPECT_FALSE(obj->GetComponent<Actor>()->isEndOfTurn);
}
