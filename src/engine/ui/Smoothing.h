#pragma once

namespace engine {

// Critically damped smoothing toward a target (the engine's "smooth damp"): call once per frame with
// the frame time; `velocity` is the caller's state. No speed limit.
class Smoothing {
public:
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
};

} // namespace engine
