#include "engine/GameObjPool.h"
#include "engine/Loop.h"
#include "engine/Scene.h"

#include <benchmark/benchmark.h>

// Returning an object to a pool and taking it back, in a scene of a thousand objects (a busy floor with its
// windows): the pool object is found once and remembered, not looked up by name on every Put.
static void BM_PoolPutGet(benchmark::State& state) {
    engine::Loop::Reset();
    engine::Scene& scene = engine::Scene::Current();
    for (int i = 0; i < 100; ++i) {
        engine::GameObject* group = scene.Create("group");
        for (int j = 0; j < 9; ++j) scene.Create("item", group);
    }
    engine::GameObject* layer = scene.Create("layer");
    GameObjPool pool;
    pool.Put(scene.Create("label"));
    for (auto _ : state) {
        engine::GameObject* label = pool.Get(layer);
        pool.Put(label);
    }
    engine::Loop::Reset();
}
BENCHMARK(BM_PoolPutGet)->Unit(benchmark::kMicrosecond);
