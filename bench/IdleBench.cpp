#include "OffscreenWindow.h"
#include "core/CallLog.h"
#include "core/GameManager.h"
#include "engine/Loop.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/sdl/SdlApp.h"
#include "map/MapManager.h"
#include "ui/GameScene.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

// The real frame loop on a new run's first floor, left alone: the hero waits for a command and nothing moves.
// These measure in real time (seconds per iteration), so they are slow on purpose.
namespace {
constexpr float idleSeconds = 10;

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A new run's floor in the window, past its banner, waiting for the hero's first command.
void NewRun() {
    engine::Loop::Reset();
    engine::Prefs::UseMemory();
    CallLog::SetEnabled(false);
    engine::Random::InitState(5);
    std::string error;
    GameScene::Parts parts = GameScene::BuildGame(error);
    parts.game->map->StartNewGame(0, Difficulty::Normal);
}

// The loop as it ran before it could sleep: a frame, then the wait that keeps it to 60 a second.
void RedrawEveryFrame(engine::SdlApp& app, float seconds) {
    const double end = Now() + seconds;
    while (Now() < end) {
        const double start = Now();
        if (!app.Frame()) break;
        const double left = 1.0 / 60.0 - (Now() - start);
        if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
    }
}

// Runs the loop for `seconds` more; `opened` is when the window opened (the timed end counts from there).
void RunLoop(engine::SdlApp& app, double opened, float seconds, bool sleepWhenStill) {
    if (sleepWhenStill) {
        app.QuitAfter(Now() - opened + seconds);
        app.Run();
    } else {
        RedrawEveryFrame(app, seconds);
    }
}
}  // namespace

// CPU time of the whole process over 10 s of an idle floor, as a share of one core (cpu_percent), and the
// frames shown meanwhile. Arg 0: redrawing every frame as before; arg 1: the loop that sleeps while the
// screen is still.
static void BM_IdleFloorCpu(benchmark::State& state) {
    const bool sleepWhenStill = state.range(0) == 1;
    double cpu = 0, frames = 0;
    for (auto _ : state) {
        engine::SdlApp app;
        if (!app.Open(OffscreenWindow())) return state.SkipWithError("no window");
        const double opened = Now();
        NewRun();
        RunLoop(app, opened, 2, sleepWhenStill);  // the banner folds away, the first pictures load
        const uint64_t shown = app.presentedFrames();
        const double before = ProcessCpuSeconds();
        RunLoop(app, opened, idleSeconds, sleepWhenStill);
        cpu = ProcessCpuSeconds() - before;
        frames = static_cast<double>(app.presentedFrames() - shown);
        state.SetIterationTime(cpu);
        engine::Loop::Reset();
    }
    state.counters["cpu_percent"] = cpu / idleSeconds * 100;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_IdleFloorCpu)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// From an input pushed while the floor idles to the next frame shown (latency_ms, median of 9 inputs), in the
// loop that sleeps while the screen is still (arg 1) and in the loop that redraws every frame (arg 0).
static void BM_FirstFrameAfterInput(benchmark::State& state) {
    const bool sleepWhenStill = state.range(0) == 1;
    std::vector<double> latencies;
    for (auto _ : state) {
        engine::SdlApp app;
        if (!app.Open(OffscreenWindow())) return state.SkipWithError("no window");
        const double opened = Now();
        NewRun();
        RunLoop(app, opened, 2, sleepWhenStill);
        std::atomic<bool> running{true};
        std::thread player([&] {
            for (int i = 0; i < 9 && running; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(400));  // long enough to fall asleep
                const uint64_t shown = app.presentedFrames();
                SDL_Event e{};
                e.type = SDL_MOUSEMOTION;
                e.motion.x = 300 + i * 10;
                e.motion.y = 300;
                const double sent = Now();
                SDL_PushEvent(&e);
                while (running && app.presentedFrames() == shown)
                    std::this_thread::sleep_for(std::chrono::microseconds(50));
                if (running) latencies.push_back((Now() - sent) * 1000);
            }
        });
        RunLoop(app, opened, 6, sleepWhenStill);
        running = false;
        player.join();
        engine::Loop::Reset();
    }
    std::sort(latencies.begin(), latencies.end());
    state.counters["latency_ms"] = latencies.empty() ? 0 : latencies[latencies.size() / 2];
    state.counters["worst_ms"] = latencies.empty() ? 0 : latencies.back();
}
BENCHMARK(BM_FirstFrameAfterInput)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
