#include "engine/Loop.h"
#include "engine/Scene.h"

#include <benchmark/benchmark.h>

// One empty frame of a scene of a few hundred objects: the loop's own overhead.
static void BM_EmptyFrame(benchmark::State& state) {
    engine::Loop::Reset();
    for (int i = 0; i < 300; ++i) engine::Scene::Current().Create("o");
    for (auto _ : state) engine::Loop::Tick(1.0f / 60.0f);
    engine::Loop::Reset();
}
BENCHMARK(BM_EmptyFrame);
