#include "map/SeedRandom.h"

#include <benchmark/benchmark.h>

// Continuing a run late in a descent: the generator fast-forwards past 100000 counted draws.
static void BM_SeedRandomSkip100000(benchmark::State& state) {
    int64_t seed = 1766459000123;
    for (auto _ : state) {
        SeedRandom random(seed++, 100000);
        benchmark::DoNotOptimize(random.Rand());
    }
}
BENCHMARK(BM_SeedRandomSkip100000)->Unit(benchmark::kMicrosecond);

// A run record with a seed below zero (never written by the game) must not take longer to continue.
static void BM_SeedRandomSkipNegativeSeed(benchmark::State& state) {
    int64_t seed = -1000000;
    for (auto _ : state) {
        SeedRandom random(seed--, 100000000);
        benchmark::DoNotOptimize(random.Rand());
    }
}
BENCHMARK(BM_SeedRandomSkipNegativeSeed)->Unit(benchmark::kMicrosecond);
