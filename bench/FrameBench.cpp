#include "OffscreenWindow.h"
#include "actors/Actor.h"
#include "core/CallLog.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlApp.h"
#include "map/MapManager.h"
#include "ui/ActorInfoBoard.h"
#include "ui/EffectManager.h"
#include "ui/GameScene.h"
#include "ui/UIManager.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

// Every heap allocation of the program is counted, so a frame's allocations can be read off.
// The replacements pair malloc with free themselves; the compiler's new/delete pairing check cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> gAllocations{0};
} // namespace

void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {
// A busy floor: a new run topped up to six enemies and two summons, an enemy inspected.
GameScene::Parts BusyFloor() {
    engine::Loop::Reset();
    engine::Prefs::UseMemory();
    CallLog::SetEnabled(false);
    engine::Random::InitState(3);
    std::string error;
    GameScene::Parts parts = GameScene::BuildGame(error);
    if (parts.uIManager) parts.uIManager->CloseGameMenu();
    MapManager* map = parts.game->map;
    map->StartNewGame(0, Difficulty::Normal);
    int enemies = static_cast<int>(engine::Scene::Current().FindGameObjectsWithTag("enemy").size());
    int summons = 0;
    for (int x = 2; x < map->wLimit - 1 && (enemies < 6 || summons < 2); ++x)
        for (int y = 1; y < map->hLimit - 1 && (enemies < 6 || summons < 2); ++y) {
            if (map->mapElments[x][y]) continue;
            if (enemies < 6) {
                map->CreateEnemy(0, MapPos(x, y));
                ++enemies;
            } else {
                map->CreateSummon(MapPos(x, y), 0, 1);
                ++summons;
            }
        }
    engine::Loop::Run(1.5f);  // past the floor banner
    const auto list = engine::Scene::Current().FindGameObjectsWithTag("enemy");
    if (!list.empty()) parts.uIManager->CreateActorInfoBoard()->Init(list.front()->GetComponent<Actor>());
    return parts;
}

// Labels and bursts over the enemies, as a round of combat raises them.
void RaiseEffects(GameScene::Parts& parts) {
    int i = 0;
    for (engine::GameObject* e : engine::Scene::Current().FindGameObjectsWithTag("enemy")) {
        const engine::Vec3 at = e->Position();
        parts.uIManager->CreateLabel("-" + std::to_string(3 + i), at, "white", 1);
        parts.uIManager->CreateLabel(5, at, "green", 0);
        if (i % 2 == 0) parts.effect->CreateCut(at);
        else parts.effect->CreatePoisonPtc(at);
        ++i;
    }
}

long PeakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}
} // namespace

// One frame (update, draw and present, software renderer, at the window size of the arguments) of a busy floor
// with labels and bursts in flight; a new wave of them every 1.2 s, from the pools.
static void BM_BusyFloorFrame(benchmark::State& state) {
    engine::SdlApp app;
    engine::WindowOptions window = OffscreenWindow();
    window.width = static_cast<int>(state.range(0));
    window.height = static_cast<int>(state.range(1));
    if (!app.Open(window)) return state.SkipWithError("no window");
    GameScene::Parts parts = BusyFloor();
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 72 == 0) RaiseEffects(parts);
        engine::Loop::Tick(1.0f / 60.0f);
        app.Draw();
    }
    state.counters["peak_MB"] = static_cast<double>(PeakKilobytes()) / 1024.0;
    engine::Loop::Reset();
}
BENCHMARK(BM_BusyFloorFrame)->Args({1280, 720})->Args({2400, 1080})->Unit(benchmark::kMillisecond);

// Heap allocations of one steady frame: labels and bursts already in flight, nothing new asked for.
static void BM_SteadyFrameAllocations(benchmark::State& state) {
    engine::SdlApp app;
    if (!app.Open(OffscreenWindow())) return state.SkipWithError("no window");
    GameScene::Parts parts = BusyFloor();
    // Warm every pool and cache once.
    RaiseEffects(parts);
    for (int i = 0; i < 120; ++i) engine::Loop::Tick(1.0f / 60.0f), app.Draw();
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RaiseEffects(parts);
        engine::Loop::Tick(1.0f / 60.0f);
        app.Draw();
        state.ResumeTiming();
        const long before = gAllocations.load();
        for (int i = 0; i < 30; ++i) {
            engine::Loop::Tick(1.0f / 60.0f);
            app.Draw();
        }
        allocations += gAllocations.load() - before;
        frames += 30;
        state.PauseTiming();
        engine::Loop::Run(2);
        state.ResumeTiming();
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    engine::Loop::Reset();
}
BENCHMARK(BM_SteadyFrameAllocations)->Iterations(5)->Unit(benchmark::kMillisecond);

// From nothing to the first drawn frame: window, font, the game's documents, a new run's floor.
// Opens a window, makes the busy floor and presents its first frame, once per iteration (the closing untimed).
static void FirstFrames(benchmark::State& state, const engine::WindowOptions& options) {
    for (auto _ : state) {
        engine::SdlApp app;
        if (!app.Open(options)) return state.SkipWithError("no window");
        BusyFloor();
        engine::Loop::Tick(1.0f / 60.0f);
        app.Draw();
        state.PauseTiming();
        engine::Loop::Reset();
        app.Close();
        state.ResumeTiming();
    }
}

static void BM_TimeToFirstFrame(benchmark::State& state) { FirstFrames(state, OffscreenWindow()); }
BENCHMARK(BM_TimeToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

// From nothing to the first presented frame of a new run, as the game starts in a window on this machine's
// display (run under Xvfb when there is none): sound asked for as the game asks (with no sound device there
// is none to open), drawings read from the picture cache after the first start, 1280 × 720. Arg 0: the
// software renderer; arg 1: the renderer the game picks by itself; arg 2: GL kept whatever its driver. The display keeps another client, as a
// desktop always has one: an Xvfb left by its last client starts itself over (reading its keyboard map
// again, 20-40 ms) before the next start may connect, which would be timed as the game's.
static void BM_FirstPresentedFrame(benchmark::State& state) {
    if (!SDL_getenv("DISPLAY")) return state.SkipWithError("needs a display (xvfb-run)");
    Display* other = XOpenDisplay(nullptr);
    SDL_setenv("SDL_VIDEODRIVER", "x11", 1);
    engine::WindowOptions o;
    o.software = state.range(0) == 0;
    o.gl = state.range(0) == 2;
    o.vsync = false;
    FirstFrames(state, o);
    if (other) XCloseDisplay(other);
}
BENCHMARK(BM_FirstPresentedFrame)->Arg(0)->Arg(1)->Arg(2)->Iterations(5)->Unit(benchmark::kMillisecond);
