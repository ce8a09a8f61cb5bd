/*
 * Times one integer setting write per pass against a store opened in a fresh temporary folder. The
 * store is closed before its folder is deleted.
 */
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
