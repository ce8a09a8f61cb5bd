#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

#include <cstdint>

namespace engine {
class GameObject;
class Text;
} // namespace engine
class Tween;

// The money or gold counter: slides in at the top left, counts from the old to the new amount,
// shows the difference, and slides out again.
class NumberBoard final : public engine::Component {
public:
    engine::Text* currNum = nullptr;  // carries a Tween
    engine::Text* addNum = nullptr;
    engine::GameObject* moneyIcon = nullptr;
    engine::GameObject* goldIcon = nullptr;
    int32_t originNum = 0;
    int32_t targetNum = 0;
    float targetX = 0;
    float xVelocity = 0;
    float smoothTime = 0.3f;
    static constexpr float margin = 10;  // from the screen's left and top edges
    static constexpr float width = 380, height = 88;
    // How far from the screen's left edge the counter reaches at the interface's size.
    static float Reach();

    void Init(bool money, int32_t origin, int32_t target);
    void Update() override;
    bool Animating() const override;

private:
    engine::Routine Show();
    Tween* CounterTween() const;
};
