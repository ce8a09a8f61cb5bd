#pragma once

#include "engine/Component.h"

#include <functional>

using TweenCall = std::function<void(float)>;
using TweenEnd = std::function<void()>;

// A small value animator: every frame it reports a value eased (smoothstep) from originValue to
// targetValue, `speed` of the way per second, and calls tweenEnd with the last value. Idle while the
// two are equal; setting a new target while idle starts a new run from the old end.
class Tween : public engine::Component {
public:
    float originValue = 0;
    float targetValue = 0;
    float currValue = 0;
    float tweenTime = 0;
    float speed = 1;
    TweenCall call;
    TweenEnd tweenEnd;

    void Init(float origin, float target, TweenCall valueCall, TweenEnd end);
    void SetTargetValue(float v) { targetValue = v; }
    void Update() override;
    bool Animating() const override { return originValue != targetValue && call && tweenEnd; }
};
