#pragma once

#include "engine/FrameRest.h"
#include "engine/Loop.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/SceneRenderer.h"

#include <cstdint>
#include <functional>

// Plays the scene as the desktop window does, without a window and without sleeping: each frame ticks the
// loop by the real time since the frame before and draws the scene; once a picture repeats it rests by the
// backends' own rule (`FrameRest`), the clock jumping over the rest instead of waiting it out. No input comes
// (and network answers come from a test's transport at once), so a rest "until input" is a stall: nothing
// more happens by itself.
class SleepingLoop {
  public:
    // Plays until `done` holds (true) or `seconds` of real time pass or the game stalls (false).
    bool PlayUntil(float seconds, const std::function<bool()>& done) {
        const int64_t end = _realUs + static_cast<int64_t>(seconds * 1e6f);
        _stalled = false;
        while (!done()) {
            if (_realUs >= end || !Frame()) return done();
        }
        return true;
    }
    // Plays `seconds` of real time (less when it stalls).
    void Play(float seconds) {
        PlayUntil(seconds, [] { return false; });
    }
    bool stalled() const { return _stalled; }
    int64_t restedUs() const { return _restedUs; }

  private:
    // One frame and the rest after it; false on a stall.
    bool Frame() {
        engine::Loop::TickUs(_rest.StepUs(_elapsedUs));
        _scene.Build(_list);
        _rest.Drawn(_list == _shown);
        if (!_rest.still()) _shown = _list;
        const int64_t rest = _rest.RestUs();
        _elapsedUs = engine::FrameRest::frameUs;
        if (rest == engine::Loop::forever) {
            _stalled = true;
            return false;
        }
        if (rest > 0) {
            _rest.Resting(rest);
            _elapsedUs = rest;
            _restedUs += rest;
        }
        _realUs += _elapsedUs;
        return true;
    }

    engine::FrameRest _rest;
    engine::SceneRenderer _scene;
    engine::DrawList _list, _shown;
    int64_t _realUs = 0, _elapsedUs = engine::FrameRest::frameUs, _restedUs = 0;
    bool _stalled = false;
};
