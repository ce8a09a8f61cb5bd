/*
 * Keeps one set of counters for the process, which Advance moves on by a frame and the getters
 * read. Scaled and real time are summed separately, so a new scale affects later frames only.
 */
#include "engine/Clock.h"

namespace engine {

namespace {
struct ClockState {
    int64_t frame = 0;
    int64_t timeUs = 0;
    int64_t unscaledUs = 0;
    int64_t deltaUs = 0;
    int64_t unscaledDeltaUs = 0;
    float scale = 1.0f;
};
ClockState& S() {
    static auto* s = new ClockState();  // never destroyed, like every state the scene's components reach
    return *s;
}
} // namespace

int64_t Clock::FrameCount() { return S().frame; }
int64_t Clock::TimeUs() { return S().timeUs; }
int64_t Clock::UnscaledTimeUs() { return S().unscaledUs; }
int64_t Clock::DeltaUs() { return S().deltaUs; }
int64_t Clock::UnscaledDeltaUs() { return S().unscaledDeltaUs; }
float Clock::DeltaTime() { return static_cast<float>(S().deltaUs) / 1e6f; }
float Clock::UnscaledDeltaTime() { return static_cast<float>(S().unscaledDeltaUs) / 1e6f; }
float Clock::TimeScale() { return S().scale; }
// A negative scale becomes 0, which freezes scaled time while real time goes on.
void Clock::SetTimeScale(float scale) { S().scale = scale < 0 ? 0 : scale; }

void Clock::Advance(int64_t unscaledUs) {
    ClockState& s = S();
    s.frame++;
    s.unscaledDeltaUs = unscaledUs;
    // Adding 0.5 rounds to the nearest microsecond: 16667 at scale 0.5 is 8333.5 and becomes 8334.
    s.deltaUs = static_cast<int64_t>(static_cast<double>(unscaledUs) * s.scale + 0.5);
    s.unscaledUs += unscaledUs;
    s.timeUs += s.deltaUs;
}

void Clock::Reset() { S() = ClockState{}; }

} // namespace engine
