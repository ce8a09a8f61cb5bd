#pragma once

#include <cstdint>

namespace engine {

// The game's clock, kept in whole microseconds so sums never drift. Advanced only by the frame loop
// (`Loop::Tick`), which tests and the bot drive by hand.
class Clock {
public:
    static int64_t FrameCount();
    static int64_t TimeUs();          // scaled time since start
    static int64_t UnscaledTimeUs();  // real time since start
    static float Time() { return static_cast<float>(TimeUs()) / 1e6f; }
    static float DeltaTime();         // scaled seconds of the current frame
    static int64_t DeltaUs();
    static int64_t UnscaledDeltaUs();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);

    // Advances both clocks by one frame of `unscaledUs` microseconds.
    static void Advance(int64_t unscaledUs);
    static void Reset();

    static int64_t ToUs(float seconds) { return static_cast<int64_t>(seconds * 1e6 + 0.5); }
};

} // namespace engine
