/*
 * Moves a float towards its target once per Update and ends a run by making both ends equal.
 */
#include "ui/Tween.h"

#include "engine/Clock.h"

#include <algorithm>

void Tween::Init(float origin, float target, TweenCall valueCall, TweenEnd end) {
    originValue = origin;
    targetValue = target;
    call = std::move(valueCall);
    tweenEnd = std::move(end);
}

void Tween::Update() {
    if (originValue == targetValue || !call || !tweenEnd) return;
    const float t = std::clamp(tweenTime, 0.0f, 1.0f);
    const float s = 3 * t * t - 2 * t * t * t;
    currValue = targetValue * s + originValue * (1 - s);
    tweenTime += engine::Clock::DeltaTime() * speed;
    call(currValue);
    // Met exactly, since t clamped to 1 gives s = 1. The state is reset before tweenEnd, so the
    // callback may set a new target.
    if (currValue == targetValue) {
        originValue = targetValue;
        tweenTime = 0;
        tweenEnd();
    }
}
