#pragma once

#include "engine/Loop.h"

#include <cstdint>

namespace engine {

// When a backend may rest between frames, the one rule every backend follows: after a frame that drew the
// same picture as the frame before, for as long as the loop says nothing changes by itself (`Loop::QuietUs`);
// a rest shorter than a frame is not taken. The frame after a rest may step over all of it, so a timed wait
// slept through ends on that very frame; any other step is capped, so a stall never leaps the game forward.
class FrameRest {
public:
    static constexpr int64_t frameUs = 1000000 / 60;
    static constexpr int64_t maxFrameUs = 100000;  // the longest step one frame may take, a rest aside

    // The frame just drawn: true when its picture is the one drawn before it.
    void Drawn(bool samePicture) { _still = samePicture; }
    bool still() const { return _still; }
    // How long to rest before the next frame: 0 to draw it at once, `Loop::forever` to wait for input alone.
    // `wakeByUs`: a wake-up the backend itself needs (a held stick repeating).
    int64_t RestUs(int64_t wakeByUs = Loop::forever) const;
    // A rest of `us` was begun (input may end it early: the step then follows the time that really passed).
    void Resting(int64_t us);
    // The game step of a frame that comes `elapsedUs` of real time after the last one.
    int64_t StepUs(int64_t elapsedUs);
    // Back from away: the time away is not played, and no earlier rest lengthens the next step.
    void Forget() { _allowedStepUs = 0; }

private:
    bool _still = false;
    int64_t _allowedStepUs = 0;
};

} // namespace engine
