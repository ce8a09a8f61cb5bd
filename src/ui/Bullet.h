#pragma once

#include "engine/Component.h"

#include <memory>

namespace engine {
class SpriteRenderer;
struct Sprite;
} // namespace engine
class Actor;

// The projectile: its picture and sound by the attacker's kind of attack.
class Bullet : public engine::Component {
public:
    Actor* source = nullptr;
    Actor* target = nullptr;
    const engine::Sprite* arrow = nullptr;
    const engine::Sprite* poison = nullptr;
    const engine::Sprite* purple = nullptr;
    const engine::Sprite* golden = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;

    // Loads the four pictures (they are set when they arrive).
    void Awake() override;
    void Init(int AEType);

private:
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
