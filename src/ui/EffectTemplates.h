#pragma once

namespace engine {
class GameObject;
}
class EffectManager;

// The effect templates: projectiles, hit marks with their tweens, and the particle bursts.
class EffectTemplates {
public:
    static void Bind(EffectManager& effects);
};
