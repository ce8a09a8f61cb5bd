#include "Autoplayer.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Scene.h"
#include "replay/Replayer.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// Whole runs replayed from their records on one core (items_per_second: runs a second; the service's goal is
// 200), headless as the service replays them: a bot run of every hero on every difficulty, by the novice at
// hero level 0 (argument 0: short runs, as most are) or by the careful player at level 4 (argument 1: runs
// that go deep, up to the last floor).
namespace {

std::vector<RunRecord> Records(bool deep) {
    std::vector<RunRecord> out;
    for (int32_t hero = 0; hero < 5; ++hero)
        for (int32_t difficulty = 0; difficulty < 3; ++difficulty) {
            Autoplayer bot(hero, static_cast<Difficulty>(difficulty), deep ? 4 : 0, "",
                           deep ? Policy::careful : Policy::novice);
            const RunReport report = bot.Play(500 + hero * 3 + difficulty);
            if (auto record = ReadRunRecord(report.record, nullptr)) out.push_back(*record);
        }
    return out;
}

void BM_Replay(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    const std::vector<RunRecord> records = Records(state.range(0) == 1);
    if (records.size() != 15) {
        state.SkipWithError("the bot's runs are not all recorded");
        return;
    }
    size_t i = 0, failed = 0, commands = 0, floors = 0;
    for (auto _ : state) {
        const ReplayResult r = ReplayRun(records[i++ % records.size()], {});
        failed += r.ok ? 0 : 1;
        commands += static_cast<size_t>(r.commands);
        floors += static_cast<size_t>(r.floor);
        benchmark::DoNotOptimize(r.score);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["failed"] = static_cast<double>(failed);
    state.counters["commandsPerRun"] = static_cast<double>(commands) / static_cast<double>(state.iterations());
    state.counters["floorsPerRun"] = static_cast<double>(floors) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Replay)->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

namespace {

// One headless frame while the game waits for the hero's command on a floor a few floors into a deep run
// (what most of a replay's frames are): the loop's own cost with the game's scene, nothing moving.
void BM_WaitingFrame(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    const std::vector<RunRecord> records = Records(true);
    Replayer replayer;
    if (records.empty() || !replayer.Start(records.front()) || !replayer.SkipToFloor(3)) {
        state.SkipWithError("the bot's run does not reach floor 3");
        return;
    }
    for (int i = 0; i < 600 && !replayer.Ready(); ++i) engine::Loop::Tick(1.0f / 60.0f);
    if (!replayer.Ready()) {
        state.SkipWithError("the game does not wait for a command");
        return;
    }
    for (auto _ : state) engine::Loop::Tick(1.0f / 60.0f);
    state.counters["objects"] = static_cast<double>(engine::Scene::Current().ObjectCount());
    size_t updating = 0;
    for (const engine::Component* c : engine::Scene::Current().Updating())
        updating += c->isActiveAndEnabled() ? 1 : 0;
    state.counters["updated"] = static_cast<double>(updating);
}
BENCHMARK(BM_WaitingFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

} // namespace
