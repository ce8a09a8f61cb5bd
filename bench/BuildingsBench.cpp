#include "Autoplayer.h"

#include "actors/Hero.h"
#include "buildings/BuySoul.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "map/MapManager.h"
#include "ui/GameScene.h"
#include "ui/UIManager.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// One whole bot run on normal from a fixed seed, as `autoplay` plays it: the game built, every round's
// clock advanced, every choice pressed. The argument is the hero: 0 the Warden, 2 the caster (which casts
// its spell), 3 the summoner (which summons).
void BM_BotRun(benchmark::State& state) {
    Autoplayer bot(static_cast<int32_t>(state.range(0)), Difficulty::Normal);
    int floors = 0;
    for (auto _ : state) {
        const RunReport report = bot.Play(1000);
        floors = report.floor;
        benchmark::DoNotOptimize(report.roundsPerFloor.data());
    }
    state.counters["floor"] = floors;
}
BENCHMARK(BM_BotRun)->Arg(0)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The store's buying window opened and closed: every soul's icon taken from and handed back to the pool.
void BM_BuySoulWindow(benchmark::State& state) {
    engine::Prefs::UseMemory();
    engine::Loop::Reset();
    engine::Scene::Current().Clear();
    std::string error;
    GameScene::Parts parts = GameScene::BuildGame(error);
    if (parts.uIManager) parts.uIManager->CloseGameMenu();
    if (!error.empty() || !parts.game || !parts.game->map) {
        state.SkipWithError(error.c_str());
        return;
    }
    MapManager* map = parts.game->map;
    map->mapData = MapData(0, Difficulty::Normal);
    map->mapData.seed = 5;
    map->Create();
    UIManager* ui = parts.uIManager;
    for (auto _ : state) {
        ui->CreateBuySoul();
        auto* window = ui->popUpwindowParent->children().back()->GetComponent<BuySoul>();
        benchmark::DoNotOptimize(window->souls.icons.size());
        window->Close();
        // The frame after closing settles what the close left for it (untimed), as the game's next frame does.
        state.PauseTiming();
        engine::Loop::Tick(1.0f / 60.0f);
        state.ResumeTiming();
    }
    engine::Loop::Reset();
    engine::Scene::Current().Clear();
}
BENCHMARK(BM_BuySoulWindow)->Unit(benchmark::kMicrosecond);

} // namespace
