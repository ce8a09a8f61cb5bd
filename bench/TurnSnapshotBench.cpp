#include "actors/Hero.h"
#include "core/PPKey.h"
#include "engine/Loop.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "map/MapManager.h"
#include "map/TurnSnapshot.h"

#include "ShippedGame.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A busy floor of the shipped game data: a boss floor's enemies, three summons, a hero holding a soul of every
// kind and a dozen buffs; the settings in a real store in a temporary folder.
class BusyFloor : public ShippedGame {
public:
    BusyFloor() {
        folder = (std::filesystem::temp_directory_path() / "soulstair-bench-XXXXXX").string();
        if (!mkdtemp(folder.data()) || !engine::Prefs::Open(folder)) error = "cannot open a store in a temporary folder";
        Load();
        map->mapData = MapData(0, Difficulty::Normal);
        map->mapData.seed = 4242;
        map->mapData.level = 49;
        map->seedRandom = SeedRandom(map->mapData.seed, 0);
        map->CreateMapElements();
        for (const SoulInfo& soul : game->configManager.soulInfos) map->mapData.souls.push_back({soul.id, 2});
        for (int32_t id = 0; id < 12; ++id) map->mapData.buffs.push_back({id, 1.5f});
        int32_t summons = 0;
        for (int32_t x = 1; x < map->wLimit - 1 && summons < 3; ++x)
            if (!map->GetElement(x, 1)) map->CreateSummon(MapPos(x, 1), 0, 1 + summons++ % 2);
    }
    ~BusyFloor() {
        engine::Loop::Reset();
        engine::Scene::Current().Clear();
        engine::Prefs::Close();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string folder;
};

} // namespace

// The snapshot the game stores after each command: taken from the floor, written as text, stored through the
// settings' durable write (one SQLite transaction), all on the main thread.
static void BM_TurnSnapshotWrite(benchmark::State& state) {
    BusyFloor floor;
    if (!floor.error.empty()) return state.SkipWithError(floor.error.c_str());
    // Every command changes the floor; an unchanged text would not be written again.
    for (auto _ : state) {
        ++floor.map->roundsBegun;
        floor.map->SaveTurn();
    }
    state.counters["bytes"] = static_cast<double>(TurnSnapshot::ToText(floor.map->TakeTurn()).size());
}
BENCHMARK(BM_TurnSnapshotWrite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Its part before the store: the floor taken and written as text.
static void BM_TurnSnapshotTake(benchmark::State& state) {
    BusyFloor floor;
    if (!floor.error.empty()) return state.SkipWithError(floor.error.c_str());
    for (auto _ : state) benchmark::DoNotOptimize(TurnSnapshot::ToText(floor.map->TakeTurn()));
}
BENCHMARK(BM_TurnSnapshotTake)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// For comparison: the same snapshot through the ordinary write, which waits for the disk's flush every time.
static void BM_TurnSnapshotWriteFlushed(benchmark::State& state) {
    BusyFloor floor;
    if (!floor.error.empty()) return state.SkipWithError(floor.error.c_str());
    for (auto _ : state) {
        ++floor.map->roundsBegun;
        engine::Prefs::SetString(PPKey::turnData, TurnSnapshot::ToText(floor.map->TakeTurn()));
    }
}
BENCHMARK(BM_TurnSnapshotWriteFlushed)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
