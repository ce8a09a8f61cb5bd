#include "actors/Actor.h"
#include "actors/Hero.h"
#include "engine/Loop.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "map/MapManager.h"

#include "ShippedGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// A headless scene with the shipped game data and a map manager, as the game has during a run.
class FloorScene : public ShippedGame {
public:
    FloorScene() {
        engine::Prefs::UseMemory();
        Load();
    }
    ~FloorScene() { engine::Loop::Reset(); }

    // Lays out floor `level` of the run seeded `seed` from its first draw.
    void Floor(int64_t seed, int32_t level) {
        map->RecoverMapElements();
        map->mapData.seed = seed;
        map->mapData.level = level;
        map->mapData.rndTimes = 0;
        map->seedRandom = SeedRandom(seed, 0);
        map->CreateMapElements();
    }

    std::vector<Actor*> Tagged(const char* tag) const {
        std::vector<Actor*> out;
        for (engine::GameObject* obj : engine::Scene::Current().FindGameObjectsWithTag(tag))
            out.push_back(obj->GetComponent<Actor>());
        return out;
    }

    // The target search of an enemy's decision, with the walks to every target found.
    static size_t EnemySearch(Actor* enemy) {
        std::vector<MapPos> range = Actor::GetRangeWithDistance(enemy->GetAttackDistance());
        range.erase(range.begin());
        auto targets = enemy->FindPathWithRangeAndFunc(range, [enemy](engine::GameObject* obj) {
            return enemy->IsEnemy(obj) && obj->GetComponent<Actor>()->invisiblePoint() == 0;
        });
        size_t steps = 0;
        for (const auto& t : targets) steps += Actor::GetPath(t).size();
        return steps;
    }

};

// A crowded floor: a boss floor, with its tombstone.
constexpr int64_t kSeed = 1766459000123;
constexpr int32_t kCrowdedLevel = 9;

} // namespace

// The 51 floors of a whole run, from the first to the last, as GoToNextLevel builds them.
static void BM_GenerateAllFloorsOfARun(benchmark::State& state) {
    FloorScene scene;
    if (!scene.error.empty()) return state.SkipWithError(scene.error.c_str());
    for (auto _ : state) {
        scene.Floor(kSeed, 0);
        for (int32_t level = 1; level <= MapData::lastLevel; ++level) {
            scene.map->mapData.level = level;
            scene.map->RecoverMapElements();
            scene.map->CreateMapElements();
        }
        benchmark::DoNotOptimize(scene.map->mapData.rndTimes);
    }
}
BENCHMARK(BM_GenerateAllFloorsOfARun)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The hero's reach and the cells it can act on, as marked at the start of each of its turns.
static void BM_HeroMoveAndAttackRange(benchmark::State& state) {
    FloorScene scene;
    if (!scene.error.empty()) return state.SkipWithError(scene.error.c_str());
    scene.Floor(kSeed, kCrowdedLevel);
    Actor* hero = scene.Tagged("hero").front();
    hero->ChangePos(MapPos(8, 1));  // mid-floor, among the enemies
    for (auto _ : state) {
        hero->DisplayMoveRange();
        benchmark::DoNotOptimize(hero->reach().AttackCount());
    }
}
BENCHMARK(BM_HeroMoveAndAttackRange)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// One enemy's target search: every reachable opponent within its attack distance, and the walks to them.
static void BM_EnemyTargetSearch(benchmark::State& state) {
    FloorScene scene;
    if (!scene.error.empty()) return state.SkipWithError(scene.error.c_str());
    scene.Floor(kSeed, kCrowdedLevel);
    Actor* enemy = scene.Tagged("enemy").front();
    for (auto _ : state) benchmark::DoNotOptimize(FloorScene::EnemySearch(enemy));
}
BENCHMARK(BM_EnemyTargetSearch)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Every search of one whole round of a crowded floor: the hero's ranges and each enemy's target search.
static void BM_SearchesOfOneRound(benchmark::State& state) {
    FloorScene scene;
    if (!scene.error.empty()) return state.SkipWithError(scene.error.c_str());
    scene.Floor(kSeed, kCrowdedLevel);
    Actor* hero = scene.Tagged("hero").front();
    const std::vector<Actor*> enemies = scene.Tagged("enemy");
    for (auto _ : state) {
        hero->DisplayMoveRange();
        size_t steps = 0;
        for (Actor* enemy : enemies) steps += FloorScene::EnemySearch(enemy);
        benchmark::DoNotOptimize(steps);
    }
    state.counters["actors"] = static_cast<double>(enemies.size() + 1);
}
BENCHMARK(BM_SearchesOfOneRound)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The hero's ranges on a cleared floor, where it may walk 20 cells, carrying a late-run build of 30 kinds
// of soul and 10 buffs, whose move distance and attack distance add up the whole build.
static void BM_HeroRangeOnAClearedFloor(benchmark::State& state) {
    FloorScene scene;
    if (!scene.error.empty()) return state.SkipWithError(scene.error.c_str());
    scene.Floor(kSeed, kCrowdedLevel);
    const int32_t souls = static_cast<int32_t>(scene.game->configManager.soulInfos.size());
    for (int32_t s = 0; s < std::min(souls, 30); ++s) scene.map->mapData.souls.push_back({s, 1 + s % 3});
    for (int32_t b = 0; b < 10; ++b) scene.map->mapData.buffs.push_back({b * 8, 0.5f});
    for (Actor* enemy : scene.Tagged("enemy")) enemy->Recover();
    Actor* hero = scene.Tagged("hero").front();
    for (auto _ : state) {
        hero->DisplayMoveRange();
        benchmark::DoNotOptimize(hero->reach().MoveCount());
    }
    state.counters["reach"] = static_cast<double>(hero->reach().MoveCount());
}
BENCHMARK(BM_HeroRangeOnAClearedFloor)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
