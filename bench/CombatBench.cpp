/*
 * Measures one hero attack and single affix queries in a hand-built fight that reads no shipped
 * data. Each benchmark constructs its own CombatScene, which resets the global loop, scene and
 * random state, fills in a small configuration and a player record, and only then places the
 * actors. The destructor clears the shared loop, scene and player state again, so two CombatScene
 * objects must not be alive at once.
 */
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "audio/SoundManager.h"
#include "core/CallLog.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "map/MapManager.h"
#include "progression/PlayerDataManager.h"
#include "ui/EffectManager.h"
#include "ui/UIManager.h"

#include <benchmark/benchmark.h>

namespace {

// Movement, range and MP figures are common to the hero and the enemies; callers vary only attack
// and health.
ActorProperty Fighter(int attack, int maxHP) {
    ActorProperty p;
    p.attack = attack;
    p.maxHP = maxHP;
    p.mDis = 3;
    p.attackDis = 1;
    p.MPResume = 2;
    p.MPLimit = 3;
    return p;
}

// A late-run build: five talents, a studied book whose extra affix counts, 30 kinds of soul, 10 buffs;
// against an enemy with defensive and retaliating affixes, on a floor with three more enemies.
struct CombatScene {
    // Borrowed pointers: the objects are created in the current scene, and this struct deletes
    // none of them itself.
    Hero* hero = nullptr;
    Enemy* enemy = nullptr;
    std::vector<Enemy*> others;
    UIManager* ui = nullptr;

    CombatScene() {
        engine::Loop::Reset();
        engine::Scene::Current().Clear();
        engine::Prefs::UseMemory();
        engine::Random::InitState(7);
        CallLog::SetEnabled(false); // as in the game: nothing is recorded during play
        engine::GameObject* root = engine::Scene::Current().Create("GameManager");
        auto* gm = root->AddComponent<GameManager>();
        auto* map = root->AddComponent<MapManager>();
        ui = root->AddComponent<UIManager>();
        gm->map = map;
        gm->uIManager = ui;
        gm->effect = root->AddComponent<EffectManager>();
        gm->soundManager = root->AddComponent<SoundManager>();
        ConfigManager& c = gm->configManager;
        // With 81 entries the valid affix ids are 0 to 80, and every id used below has to stay in
        // that range.
        c.affixInfos.resize(81);
        c.heroInfos.push_back({0, Fighter(12, 60)});
        c.heroInfos[0].property.affixs = {{0, 1}, {2, 0.05f}, {9, 0.1f}, {8, 1}, {4, 0.5f}};
        // As 7 and 81 share no factor, the 30 souls get 30 different affixes. Soul 11 has affix 77
        // at 0.12; soul 12 wraps round to 84 % 81 = 3 at 0.13, the id the book also uses.
        for (int32_t s = 0; s < 30; ++s)
            c.soulInfos.push_back({s, 0, {(s * 7) % 81, 0.01f * static_cast<float>(s + 1)}});
        c.bookInfos.push_back({0, 5, 100, {3, 0.1f}});
        c.actorInfos.push_back({0, 0, 0, Fighter(6, 100000)});
        c.actorInfos[0].property.affixs = {{7, 0.2f}, {13, 1}, {6, 1}, {37, 1}, {51, 0.2f}, {11, 0.1f}};
        map->Init();
        // An empty grid indexed by x and then y, where null means a free cell; no floor is
        // generated.
        map->mapElments.assign(map->wLimit, std::vector<engine::GameObject*>(map->hLimit, nullptr));
        map->mapData.souls.clear();
        for (int32_t s = 0; s < 30; ++s)
            map->mapData.souls.push_back({s, 1 + s % 3});
        for (int32_t b = 0; b < 10; ++b)
            map->mapData.buffs.push_back({b * 8, 0.5f});

        PlayerDataManager::ResetInstance();
        auto* players = PlayerDataManager::instance();
        players->playerData.heroDatas = {HeroData(0)};
        HeroData& data = players->playerData.heroDatas[0];
        data.level = 3;
        data.studied = true;
        data.bookData.level = 2;
        data.bookData.extraAffix = {16, 2};
        data.bookData.currCondition = {{4, 1}, {9, 2}};
        // This points into the vector filled above, so that vector must not grow or be reassigned
        // while the scene is in use.
        players->heroDatas = {{0, &data}};

        // Cells (1, 1) and (2, 1) are neighbours, which puts the enemy within the hero's attack
        // distance of 1.
        hero = Place<Hero>(map, "hero", 1, 1);
        enemy = Place<Enemy>(map, "enemy", 2, 1);
        for (int x = 4; x < 7; ++x)
            others.push_back(Place<Enemy>(map, "enemy", x, 4));
    }
    ~CombatScene() {
        PlayerDataManager::ResetInstance();
        engine::Loop::Reset();
        engine::Scene::Current().Clear();
        CallLog::SetEnabled(true);
    }

    // The object gets its tag, position and grid cell before Init runs, and all three use the same
    // x and y. The 0 passed to Init is the id of the single hero or actor entry configured above.
    template <class T> static T* Place(MapManager* map, const char* tag, int x, int y) {
        engine::GameObject* obj = engine::Scene::Current().Create(tag, map->elementParent);
        obj->tag = tag;
        obj->SetPosition(map->CellToWorld(x, y));
        map->SetElement(x, y, obj);
        T* actor = obj->AddComponent<T>();
        actor->Init(MapPos(x, y), 0);
        return actor;
    }

    // Puts the fighters back to where the hit found them.
    void Restore() {
        hero->hpRate(1);
        enemy->hpRate(1);
        enemy->poisonPoint(0);
        for (Enemy* other : others)
            other->hpRate(1);
    }
};

} // namespace

// One hit of the hero on the enemy: the whole pipeline with some thirty affix queries.
static void BM_Attacking(benchmark::State& state) {
    CombatScene scene;
    for (auto _ : state) {
        scene.hero->Attacking(scene.enemy, 15);
        // Restoring is inside the timed loop, so its cost is part of the reported figure.
        scene.Restore();
    }
}
BENCHMARK(BM_Attacking);

// One affix query of that hero: four sources summed afresh.
static void BM_HeroGetAffixValue(benchmark::State& state) {
    CombatScene scene;
    int32_t id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.hero->GetAffixValue(id));
        // Steps through ids 0 to 80 and back to 0, so the time is an average over affixes the
        // build has and ones it lacks.
        id = (id + 1) % 81;
    }
}
BENCHMARK(BM_HeroGetAffixValue);
