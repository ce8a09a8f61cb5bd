#include "map/TurnSnapshot.h"

#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Summon.h"
#include "buildings/BuySoul.h"
#include "buildings/Tombstone.h"
#include "core/PPKey.h"
#include "core/RecordWriter.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "map/FloorFixture.h"

#include <nlohmann/json.hpp>

#include <functional>

using floortest::FloorTest;

namespace {

class TurnSnapshotTest : public FloorTest {
protected:
    void SetUp() override {
        FloorTest::SetUp();
        // Souls and affixes for the hero's build to hold.
        for (int32_t id = 0; id < 3; ++id) gm->configManager.soulInfos.push_back({id, id, {id, 1.0f}});
        for (int32_t id = 0; id < 82; ++id) gm->configManager.affixInfos.push_back({id, false, false});
        engine::Prefs::SetInt(PPKey::fastMode, 1);
        engine::Random::InitState(3);
    }

    // A new run's floor `level` of seed 77, the hero asked for its first command and the turn stored.
    void NewFloor(int32_t level = 0) {
        map->mapData = MapData(0, Difficulty::Normal);
        map->mapData.seed = 77;
        map->mapData.level = level;
        map->Create();
        engine::Loop::Run(0.2f);
    }

    Hero* TheHero() const { return engine::Scene::Current().FindWithTag("hero")->GetComponent<Hero>(); }

    std::vector<Actor*> Tagged(const char* tag) const {
        std::vector<Actor*> out;
        for (engine::GameObject* obj : engine::Scene::Current().FindGameObjectsWithTag(tag))
            out.push_back(obj->GetComponent<Actor>());
        return out;
    }

    // What a player sees of the floor: every object's place, picture, facing and see-through colour.
    std::vector<std::string> Picture() const {
        std::vector<std::string> out;
        for (engine::GameObject* obj : map->elementParent->children()) {
            const auto* sprite = obj->GetComponent<engine::SpriteRenderer>();
            const engine::Vec3 at = obj->Position();
            out.push_back(obj->tag.str() + "@" + std::to_string(at.x) + "," + std::to_string(at.y) + " " +
                          (sprite ? sprite->address.str() + (sprite->flipX ? " flipped" : "") + " alpha " +
                                        std::to_string(sprite->color.a)
                                  : ""));
        }
        return out;
    }

    std::string StoredText() const { return engine::Prefs::GetString(PPKey::turnData); }

    // Leaves the floor as a killed app does and continues the stored run in its place.
    void Reload() {
        map->Exit();
        map->mapData = MapData();
        engine::Random::InitState(12345);
        ASSERT_TRUE(map->ContinueGame());
    }
};

// Every counter of an actor set to a value of its own, so that a field read back into another shows.
void SetEveryCounter(Actor* actor, int32_t base) {
    ActorState s = actor->SaveState();
    int32_t n = base;
    for (int32_t* field : {&s.ap, &s.poisonPoint, &s.disposableAttack, &s.magicCritPoint, &s.brokenPoint,
                           &s.faintPoint, &s.invisiblePoint, &s.dodgePoint, &s.magicPoint, &s.defense,
                           &s.tempAttack, &s.tempMaxHP, &s.atkDebuffer, &s.numberOfAttacks, &s.summonsRSMCount,
                           &s.dodgeCount, &s.incAllEnemyATKCount, &s.incAllEnemySPCount, &s.shieldPoint, &s.gold})
        *field = n++;
    s.dir = static_cast<int32_t>(Direction::left);
    s.isEndOfTurn = base % 2 == 0;
    s.hpRate = 0.5f + static_cast<float>(base) / 1000.0f;
    actor->LoadState(s);
}

} // namespace

// Floors in many states go into the snapshot and come back out of the store exactly: the same numbers, the
// same pieces in the same order, the same picture, and a snapshot taken again is the same text.
TEST_F(TurnSnapshotTest, FloorStatesComeBackExactly) {
    const std::vector<std::pair<const char*, std::function<void()>>> states = {
        {"a floor as it begins", [] {}},
        {"enemies with every counter set",
         [&] {
             int32_t base = 1;
             for (Actor* enemy : Tagged("enemy")) SetEveryCounter(enemy, base += 30);
         }},
        {"summons of both levels, one of them hurt and poisoned",
         [&] {
             map->CreateSummon(MapPos(1, 2), 0, 1);
             map->CreateSummon(MapPos(2, 1), 0, 2);
             SetEveryCounter(Tagged("summon").back(), 200);
         }},
        {"a hero with buffs, souls, bans, shield, gold, money and a resurrection",
         [&] {
             Hero* hero = TheHero();
             hero->AddBuff({3, 2.5f});
             hero->AddBuff({59, 5.0f});
             hero->AddSoul(1, 2);
             hero->AddSoul(0, 1);
             map->mapData.banList = {2};
             map->mapData.resurrectionPoint = 1;
             map->money(1234);
             hero->shieldPoint(7);
             hero->gold(321);
             hero->hpRate(0.4f);
             SetEveryCounter(hero, 400);
         }},
        {"a building of every kind, and a used one gone",
         [&] {
             int32_t x = 2;
             for (int32_t type = 0; type <= 12; ++type)
                 if (!map->GetElement(x, 1) && type != static_cast<int32_t>(BuildingType::exit))
                     map->CreateBuilding(MapPos(x++, 1), static_cast<BuildingType>(type));
             for (engine::GameObject* obj : engine::Scene::Current().FindGameObjectsWithTag("building"))
                 if (obj->GetComponent<Building>()->GetBuildingType() == static_cast<int32_t>(BuildingType::chest)) {
                     obj->GetComponent<Building>()->Recover();
                     break;
                 }
         }},
        {"a cleared floor", [&] {
             for (Actor* enemy : Tagged("enemy")) enemy->Recover();
         }},
    };
    for (const auto& [name, change] : states) {
        SCOPED_TRACE(name);
        NewFloor(3);
        change();
        const TurnData turn = map->TakeTurn();
        ASSERT_EQ(turn.Problem(gm->configManager), "");
        ASSERT_TRUE(TurnSnapshot::Write(turn));
        const std::string text = StoredText();
        const std::vector<floortest::Placed> pieces = Floor();
        const std::vector<std::string> picture = Picture();
        Reload();
        EXPECT_EQ(TurnSnapshot::ToText(map->TakeTurn()), text);
        EXPECT_EQ(Floor(), pieces);
        EXPECT_EQ(Picture(), picture);
        EXPECT_EQ(map->currActor, TheHero()->gameObject);
        EXPECT_TRUE(TheHero()->waitCmd) << "the hero is asked again";
        engine::Loop::Run(0.1f);
        EXPECT_EQ(StoredText(), text) << "the continued turn stores the same snapshot";
        map->Exit();
    }
}

// The run continued from a snapshot draws what the run that was left would have drawn next, from the run's
// seeded generator and from the platform source alike.
TEST_F(TurnSnapshotTest, AContinuedRunDrawsWhatTheRunLeftWouldHave) {
    NewFloor();
    ASSERT_TRUE(TurnSnapshot::Write(map->TakeTurn()));
    const auto draws = [this] {
        std::vector<float> out;
        for (int i = 0; i < 8; ++i) {
            out.push_back(engine::Random::Value());
            out.push_back(static_cast<float>(map->GetRandomRes(1000)));
        }
        return out;
    };
    const std::vector<float> left = draws();
    Reload();
    EXPECT_EQ(draws(), left);
}

// The store and the tombstone preselect what was chosen there last in the session; a continued run does too.
TEST_F(TurnSnapshotTest, TheSoulWindowsRememberTheirChoiceAcrossAContinue) {
    ui->buySoulPfb = [](engine::GameObject* parent) {
        engine::GameObject* obj = engine::Scene::Current().Create("BuySoul", parent);
        obj->AddComponent<BuySoul>();
        return obj;
    };
    ui->tombstonePfb = [](engine::GameObject* parent) {
        engine::GameObject* obj = engine::Scene::Current().Create("Tombstone", parent);
        obj->AddComponent<Tombstone>();
        return obj;
    };
    NewFloor();
    EXPECT_EQ(SoulWindowMemory::Take().buySoul, -1) << "no window opened yet";
    SoulWindowMemory{2, 59}.Apply();
    ASSERT_TRUE(TurnSnapshot::Write(map->TakeTurn()));
    // A new session's windows remember nothing.
    engine::Scene::Current().FindObjectOfType<BuySoul>(true)->currItemId = 0;
    engine::Scene::Current().FindObjectOfType<Tombstone>(true)->currBuffId = 0;
    Reload();
    const SoulWindowMemory memory = SoulWindowMemory::Take();
    EXPECT_EQ(memory.buySoul, 2);
    EXPECT_EQ(memory.tombstone, 59);
}

// A snapshot that does not continue the stored floor-entrance run, or does not read, is kept aside under a
// backup key and the run continues at its floor's entrance.
TEST_F(TurnSnapshotTest, ASnapshotOfAnotherRunOrADamagedOneIsSetAside) {
    NewFloor(2);
    const std::string entrance = RecordWriter::ToText(MapData(map->mapData));
    nlohmann::json good = nlohmann::json::parse(TurnSnapshot::ToText(map->TakeTurn()));
    const auto with = [&](const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json j = good;
        change(j);
        return j.dump();
    };
    const std::string documents[] = {
        with([](nlohmann::json& j) { j["run"]["seed"] = 78; }),
        with([](nlohmann::json& j) { j["run"]["level"] = 3; }),
        with([](nlohmann::json& j) { j["run"]["difficulty"] = 2; }),
        with([](nlohmann::json& j) { j["version"] = 2; }),
        with([](nlohmann::json& j) { j["platformRandom"] = {0, 0, 0, 0}; }),
        with([](nlohmann::json& j) { j["platformRandom"] = {1, 2}; }),
        with([](nlohmann::json& j) { j["actors"].push_back(j["actors"][0]); }),
        with([](nlohmann::json& j) { j["actors"][1]["x"] = 0; }),
        with([](nlohmann::json& j) { j["actors"][1]["id"] = 999; }),
        with([](nlohmann::json& j) { j["actors"][1]["kind"] = "ghost"; }),
        with([](nlohmann::json& j) { j["actors"][1]["poisonPoint"] = -1; }),
        with([](nlohmann::json& j) { j["buildings"][0]["bId"] = 999; }),
        with([](nlohmann::json& j) { j["run"]["gold"] = -3; }),
        "{\"version\":1,",
        "[]",
    };
    engine::Log::SetQuiet(true);
    for (const std::string& text : documents) {
        SCOPED_TRACE(text.substr(0, 120));
        engine::Prefs::UseMemory();
        engine::Prefs::SetString(PPKey::mapData, entrance);
        engine::Prefs::SetString(PPKey::turnData, text);
        map->Exit();
        ASSERT_TRUE(map->ContinueGame());
        EXPECT_EQ(engine::Prefs::GetString("turnData.damaged"), text);
        EXPECT_GT(map->mapData.rndTimes, 0) << "the floor was built again from its seed";
        EXPECT_EQ(map->mapData.level, 2);
    }
    // A turn of a floor the run has left is over: dropped, not kept.
    engine::Prefs::UseMemory();
    engine::Prefs::SetString(PPKey::mapData, entrance);
    engine::Prefs::SetString(PPKey::turnData, with([](nlohmann::json& j) { j["run"]["level"] = 1; }));
    map->Exit();
    ASSERT_TRUE(map->ContinueGame());
    EXPECT_EQ(map->mapData.level, 2);
    EXPECT_FALSE(engine::Prefs::HasKey("turnData.damaged"));
    engine::Log::SetQuiet(false);
    engine::Log::SetSink(nullptr);
}

// Floor 1 stores no entrance run, yet its turn continues; a new floor stores its entrance and drops the last
// floor's turn until its own first; a finished run leaves neither behind.
TEST_F(TurnSnapshotTest, TheTurnStandsBesideTheEntranceRunAndGoesWithIt) {
    NewFloor();
    EXPECT_FALSE(engine::Prefs::HasKey(PPKey::mapData));
    EXPECT_TRUE(MapManager::HasStoredRun());
    Reload();
    EXPECT_EQ(map->mapData.level, 0);
    map->GoToNextLevel();
    EXPECT_TRUE(engine::Prefs::HasKey(PPKey::mapData));
    EXPECT_FALSE(engine::Prefs::HasKey(PPKey::turnData)) << "the new floor's first turn is not asked yet";
    engine::Loop::Run(0.2f);
    EXPECT_EQ(TurnSnapshot::Stored(std::nullopt)->run.level, 1);
    MapManager::DeleteStoredRun();
    EXPECT_FALSE(engine::Prefs::HasKey(PPKey::mapData));
    EXPECT_FALSE(engine::Prefs::HasKey(PPKey::turnData));
    EXPECT_FALSE(MapManager::HasStoredRun());
}

// While a command is being carried out the stored turn is the one before it: reloading then gives back the
// last completed command, never a state in the middle of one; once the command is done, it is stored.
TEST_F(TurnSnapshotTest, ReloadingDuringACommandGivesTheLastCompletedOne) {
    NewFloor();
    const std::string before = StoredText();
    ASSERT_FALSE(before.empty());
    TheHero()->Rest();
    EXPECT_EQ(StoredText(), before) << "nothing is stored before the command has settled";
    Reload();
    EXPECT_EQ(TurnSnapshot::ToText(map->TakeTurn()), before);
    TheHero()->Rest();
    engine::Loop::Run(2.0f);
    ASSERT_TRUE(map->WaitsForCommand());
    EXPECT_NE(StoredText(), before);
    EXPECT_EQ(StoredText(), TurnSnapshot::ToText(map->TakeTurn()));
}
