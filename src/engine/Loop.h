#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// The frame loop, one call per frame: input events → component updates → routines → tweens → render.
// The window calls it with the real frame time; tests and the bot call it with chosen steps.
class Loop {
public:
    using Stage = std::function<void()>;

    static void Tick(float seconds);
    static void TickUs(int64_t microseconds);
    // Ticks in steps of `step` until no routine or tween is running and no asset or HTTP answer is waiting
    // (it blocks for HTTP answers instead of ticking), or `maxSeconds` of game time pass. True when idle.
    static bool RunUntilIdle(float maxSeconds = 60.0f, float step = 1.0f / 60.0f);
    // Ticks for `seconds` of game time in steps of `step`.
    static void Run(float seconds, float step = 1.0f / 60.0f);

    // Work done at the start of each frame (input, asynchronous completions) and at its end (drawing).
    static void AddInputStage(Stage stage);
    static void AddRenderStage(Stage stage);
    // Forgets every stage, routine, tween, pause listener and queued main-thread work, resumes and resets the
    // clock (a new scene or test).
    static void Reset();

    // How long the game can stay as it is without a frame: 0 while something moves (a tween, a routine on
    // the next frame, an animating component, work queued for the main thread); else the real time until the
    // nearest routine's timed wait is over; `forever` when only input (or posted work) can change anything.
    static int64_t QuietUs();
    static constexpr int64_t forever = INT64_MAX;

    // Leaving the app (minimised, in the background): the listeners hear `true`, then the stored settings are
    // flushed. `Resume` tells them `false`. A second Pause (or Resume) in a row changes nothing. The backend
    // stops ticking while paused; ticks by hand are not refused.
    static void Pause();
    static void Resume();
    static bool Paused();
    static void AddPauseListener(std::function<void(bool paused)> listener);
};

} // namespace engine
