/*
 * Decides how long to rest between frames and limits the game step that follows.
 */
#include "engine/FrameRest.h"

#include "engine/Loop.h"

#include <algorithm>

namespace engine {

int64_t FrameRest::RestUs(int64_t wakeByUs) const {
    if (!_still) return 0;
    const int64_t quiet = std::min(Loop::QuietUs(), wakeByUs);
    return quiet > frameUs ? quiet : 0;
}

void FrameRest::Resting(int64_t us) {
    if (us != Loop::forever) _allowedStepUs = us;
}

int64_t FrameRest::StepUs(int64_t elapsedUs) {
    const int64_t cap = std::max(maxFrameUs, _allowedStepUs);
    // Spent by this step: without a new rest, the next is capped at maxFrameUs.
    _allowedStepUs = 0;
    return std::clamp<int64_t>(elapsedUs, 1, cap);
}

} // namespace engine
