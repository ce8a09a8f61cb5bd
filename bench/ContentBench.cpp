/*
 * Times the document work of a start: parsing each JSON document, loading both into a game
 * manager, and checking the assets. The documents are read before the timed loops begin. A step
 * that fails ends its benchmark with the error message.
 */
#include "core/ConfigManager.h"
#include "core/ContentPath.h"
#include "core/GameManager.h"
#include "core/LanguageManager.h"
#include "core/ValidateAssets.h"
#include "engine/Prefs.h"

#include <benchmark/benchmark.h>

namespace {

// A failed read gives empty text and drops its own error, so a missing file shows only through
// what the parser makes of that text.
std::string Shipped(const char* file) {
    auto text = ContentPath::ReadText(ContentPath::Content(file));
    return text.ok() ? text.value : std::string();
}

void ReportFailure(benchmark::State& state, const std::string& error) {
    if (!error.empty()) state.SkipWithError(error.c_str());
}

} // namespace

// Reading one shipped document into its record, as at every start.
template <class T> void ReadDocument(benchmark::State& state, const char* file) {
    engine::Prefs::UseMemory();
    const std::string text = Shipped(file);
    for (auto _ : state) {
        auto read = T::FromJson(text);
        benchmark::DoNotOptimize(read);
        if (!read.ok()) return ReportFailure(state, read.error);
    }
    // Gives throughput beside time: 1,000 iterations over a 50,000-byte text count as 50,000,000
    // bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
static void BM_ReadGameData(benchmark::State& state) { ReadDocument<ConfigManager>(state, "gamedata.json"); }
BENCHMARK(BM_ReadGameData)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

static void BM_ReadLanguages(benchmark::State& state) { ReadDocument<LanguageManager>(state, "language.json"); }
BENCHMARK(BM_ReadLanguages)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The whole document step of the start: both documents into the game manager.
static void BM_GameInit(benchmark::State& state) {
    engine::Prefs::UseMemory();
    GameManager gm;
    if (const Status read = gm.ReadShippedDocuments(); !read) return ReportFailure(state, read.error);
    for (auto _ : state) {
        // Runs repeatedly on one manager, so each pass after the first starts from the state the
        // previous one left.
        const Status loaded = gm.GameInit();
        if (!loaded) return ReportFailure(state, loaded.error);
    }
}
BENCHMARK(BM_GameInit)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The start's check that every asset the game data names is on disk (one look per address).
static void BM_AssetCheck(benchmark::State& state) {
    const auto config = ConfigManager::FromJson(Shipped("gamedata.json"));
    if (!config.ok()) return ReportFailure(state, config.error);
    for (auto _ : state) {
        // Made anew each iteration, so findings never carry over; only the first one is reported.
        ValidateProblems problems;
        ValidateAssets(ContentPath::DataDir() + "/assets", problems).Run(config.value);
        if (!problems.Empty()) return ReportFailure(state, problems.All().front());
    }
}
BENCHMARK(BM_AssetCheck)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
