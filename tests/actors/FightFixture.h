#pragma once

// Short fights on hand-made floors: the real hero, enemies and summons placed by the map manager on an
// empty 18 × 8 floor, commands given by hand and the clock run until the board waits for the player.

#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Summon.h"
#include "buildings/Building.h"
#include "engine/Random.h"
#include "engine/world/Tilemap.h"
#include "map/FloorFixture.h"

namespace fighttest {

// The small game data with the whole affix catalogue, a hero that walks 3 and holds 3 AP, enemies of
// 100 HP (ids 0 and 1 normal, 2 an elite, 3 a boss) and three kinds of summon.
inline ConfigManager FightConfig() {
    ConfigManager c = floortest::SmallConfig();
    for (int32_t id = 0; id <= 80; ++id) c.affixInfos.push_back({id, false, false});
    c.heroInfos[0].property = floortest::Property(3, 1, 3, 3);
    c.actorInfos.clear();
    for (EnemyType type : {EnemyType::normal, EnemyType::normal, EnemyType::elite, EnemyType::boss}) {
        c.actorInfos.push_back({static_cast<int32_t>(c.actorInfos.size()), static_cast<int32_t>(type), 0,
                                floortest::Property(2, 1, 1, 2)});
        c.actorInfos.back().property.maxHP = 100;
    }
    c.summonInfos.clear();
    for (int32_t id = 0; id < 3; ++id) c.summonInfos.push_back({id, floortest::Property(2, 1, 1, 2)});
    return c;
}

class FightTest : public floortest::FloorTest {
protected:
    void SetUp() override {
        FloorTest::SetUp();
        gm->configManager = FightConfig();
        map->mapData = MapData();
        map->mapData.difficulty = static_cast<int32_t>(Difficulty::Hard);  // stats as recorded
        engine::Random::InitState(7);
    }
    void TearDown() override {
        engine::Random::ClearInjected();
        FloorTest::TearDown();
    }

    Hero* PlaceHero(int x, int y) {
        map->CreateHero();
        auto* h = map->GetElement(1, 1)->GetComponent<Hero>();
        h->ChangePos(MapPos(x, y));
        return h;
    }
    Enemy* PlaceEnemy(int x, int y, int32_t id = 0) {
        map->CreateEnemy(id, MapPos(x, y));
        return map->GetElement(x, y)->GetComponent<Enemy>();
    }
    Summon* PlaceSummon(int x, int y, int32_t id = 0, int32_t level = 1) {
        map->CreateSummon(MapPos(x, y), id, level);
        return map->GetElement(x, y)->GetComponent<Summon>();
    }
    Building* PlaceBuilding(int x, int y, BuildingType type) {
        map->CreateBuilding(MapPos(x, y), type);
        return map->GetElement(x, y)->GetComponent<Building>();
    }
    // A run buff: the hero's affix `id` worth `value`.
    void HeroAffix(int32_t id, float value) { map->mapData.buffs.push_back({id, value}); }
    void EnemyAffix(int32_t enemyId, int32_t id, float value) {
        gm->configManager.actorInfos[static_cast<size_t>(enemyId)].property.affixs.push_back({id, value});
    }

    // The hero's turn with `ap` action points: it waits for a command in move mode.
    void HeroTurn(Hero* hero, int32_t ap) {
        map->currActor = hero->gameObject;
        hero->isEndOfTurn = false;
        hero->ap(ap);
        hero->StartToAct();
    }
    void Tap(Hero* hero, int x, int y) { hero->RunCMD({x, y, 0}); }
    static void Settle() { engine::Loop::RunUntilIdle(); }

    // Whether a cell holds a mark of the board.
    bool MarkedAt(int x, int y) const { return map->tipTilemapMap->HasTile({x, y, 0}); }
    static std::string At(const Actor* actor) {
        return std::to_string(actor->currPos->x) + "," + std::to_string(actor->currPos->y);
    }
    int Count(const std::string& prefix) const { return static_cast<int>(Calls(prefix).size()); }
};

} // namespace fighttest
