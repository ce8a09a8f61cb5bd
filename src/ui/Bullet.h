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

    // Loads the four pictures (they are set when they arrive; a flight already begun then shows its own).
    void Awake() override;
    void Init(int AEType);

private:
    const engine::Sprite* Picture(int AEType) const;
    int _kind = -1;  // the kind of the flight under way, -1 before the first
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
