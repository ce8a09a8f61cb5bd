#include "engine/Prefs.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// One stored-setting write: a durable SQLite transaction in a temporary folder.
static void BM_PrefsWrite(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "soulstair-bench-XXXXXX").string();
    if (!mkdtemp(folder.data()) || !engine::Prefs::Open(folder)) {
        state.SkipWithError("cannot open a store in a temporary folder");
        return;
    }
    int i = 0;
    // The value rises on each pass, so no write repeats the last one.
    for (auto _ : state) engine::Prefs::SetInt("counter", ++i);
    engine::Prefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_PrefsWrite)->Unit(benchmark::kMicrosecond);

// The backup taken at a floor entrance: a whole copy of a store the size of a player's (a run, the player,
// a dozen small settings), written beside it and renamed into place.
static void BM_PrefsBackup(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "soulstair-bench-XXXXXX").string();
    if (!mkdtemp(folder.data()) || !engine::Prefs::Open(folder)) {
        state.SkipWithError("cannot open a store in a temporary folder");
        return;
    }
    engine::Prefs::SetString("mapData", std::string(6000, 'm'));
    engine::Prefs::SetString("playerData", std::string(3000, 'p'));
    for (int i = 0; i < 12; ++i)
        engine::Prefs::SetInt("setting" + std::to_string(i), i);
    for (auto _ : state)
        if (!engine::Prefs::Backup("floor 12")) state.SkipWithError("the backup failed");
    engine::Prefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_PrefsBackup)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
