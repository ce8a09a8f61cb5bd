/*
 * Moves a value toward a target like a critically damped spring, carrying the speed between calls
 * in the caller's velocity.
 */
#include "engine/ui/Smoothing.h"

#include <algorithm>

namespace engine {

float Smoothing::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (deltaTime <= 0) return current;
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) cheaply: x = 1 gives about 0.368.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // Never overshoot the target.
    if ((target - current > 0) == (result > target)) {
        // Landing exactly on the target also clears the speed, so the next call starts at rest.
        result = target;
        velocity = 0;
    }
    return result;
}

} // namespace engine
