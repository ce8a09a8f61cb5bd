/*
 * Builds the functions that EffectManager calls when a pool has no object to reuse. Bind only
 * stores them; scene objects come into being later, each time one runs with its parent. They
 * attach the components EffectManager looks up afterwards: Bullet for projectiles, Tween for hit
 * marks, ParticleCallBack for bursts. Without the last two, a mark would not play and a burst
 * would not find its way back to its pool. Bind has to run before the first effect is created.
 */
#include "ui/EffectTemplates.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/world/ParticleBurst.h"
#include "engine/world/SpriteRenderer.h"
#include "ui/Bullet.h"
#include "ui/EffectManager.h"
#include "ui/ParticleCallBack.h"
#include "ui/Tween.h"

#include <string>

using engine::Color;
using engine::GameObject;
using engine::ParticleBurst;

namespace {
constexpr int kEffectOrder = 30;

GameObject* Sprite(const char* name, GameObject* parent, const std::string& address, engine::Vec2 size) {
    GameObject* g = engine::Scene::Current().Create(name, parent);
    auto* sr = g->AddComponent<engine::SpriteRenderer>();
    sr->address = address;
    sr->size = size;
    sr->sortingOrder = kEffectOrder;
    return g;
}

// Captures by value, because the function runs long after this call has returned. The address is
// copied as a string, but of the name only the pointer is kept, so it must be a literal or live as
// long.
Template Mark(const char* name, std::string address, engine::Vec2 size, float speed, engine::Vec2 pivot = {0.5f, 0.5f}) {
    return [=](GameObject* parent) {
        GameObject* g = Sprite(name, parent, address, size);
        g->GetComponent<engine::SpriteRenderer>()->pivot = pivot;
        g->AddComponent<Tween>()->speed = speed;
        return g;
    };
}

// The settings are copied here and again into each object, so changing the caller's variable later
// has no effect.
Template Burst(const char* name, ParticleBurst::Settings settings) {
    return [=](GameObject* parent) {
        GameObject* g = engine::Scene::Current().Create(name, parent);
        auto* burst = g->AddComponent<ParticleBurst>();
        burst->settings = settings;
        g->AddComponent<ParticleCallBack>();
        return g;
    };
}

// Speeds spread from half the given value up to it: 3.2 gives 1.6 to 3.2.
ParticleBurst::Settings Sparks(Color color, int count, float speed) {
    ParticleBurst::Settings s;
    s.count = count;
    s.speedMin = speed * 0.5f;
    s.speedMax = speed;
    s.lifetimeMin = 0.25f;
    s.lifetimeMax = 0.45f;
    s.sizeStart = 0.16f;
    s.sizeEnd = 0.03f;
    s.colorStart = color;
    // Same colour with alpha 0, so sparks fade out without shifting in hue.
    s.colorEnd = {color.r, color.g, color.b, 0};
    return s;
}

// Pictures that drift up (or down, mirrored) and fade: status changes.
ParticleBurst::Settings Rising(const char* address, Color color) {
    ParticleBurst::Settings s;
    s.address = address;
    s.count = 7;
    // Points upwards; the downward form needs no template of its own, as EffectManager flips the
    // object's vertical scale.
    s.direction = 90;
    s.spread = 50;
    s.speedMin = 0.5f;
    s.speedMax = 1.1f;
    s.radius = 0.3f;
    s.lifetimeMin = 0.6f;
    s.lifetimeMax = 0.9f;
    s.sizeStart = 0.3f;
    s.sizeEnd = 0.18f;
    s.colorStart = color;
    s.colorEnd = {color.r, color.g, color.b, 0};
    s.additive = false;
    return s;
}
} // namespace

void EffectTemplates::Bind(EffectManager& fx) {
    fx.bulletPfb = [](GameObject* parent) {
        GameObject* g = Sprite("Bullet", parent, "", {0.7f, 0.7f});
        g->AddComponent<Bullet>();
        return g;
    };
    fx.cutPfb = Mark("Cut", "Effects/cut.png", {1.1f, 1.1f}, 4);
    fx.tapPfb = Mark("Tap", "Effects/tap.png", {1, 1}, 4);
    fx.whipPfb = Mark("Whip", "Effects/whip.png", {1.1f, 1.1f}, 4);
    // The low pivot plants the bolt on the struck point instead of centring it there: 0.12 × 3.2 =
    // 0.384 units lie on one side and 2.816 on the other.
    fx.thunderPfb = Mark("Thunder", "Effects/lightning.png", {1.2f, 3.2f}, 3, {0.5f, 0.12f});
    fx.thunderPtcPfb = Burst("ThunderPtc", Sparks({1, 0.93f, 0.45f, 1}, 22, 3.2f));
    fx.cutPtcPfb = Burst("CutPtc", Sparks({1, 0.9f, 0.85f, 1}, 14, 2.6f));
    fx.tapPtcPfb = Burst("TapPtc", Sparks({1, 1, 1, 1}, 12, 2.2f));
    fx.whipPtcPfb = Burst("WhipPtc", Sparks({1, 0.62f, 0.3f, 1}, 14, 2.4f));
    fx.poisonPtcPfb = Burst("PoisonPtc", Rising("Effects/particle_poison.png", {0.55f, 1, 0.4f, 1}));
    fx.rsmPtcPfb = Burst("RsmPtc", Rising("Effects/particle_heal.png", {0.5f, 1, 0.55f, 1}));
    fx.upPtcPfb = Burst("UpPtc", Rising("Effects/particle_up.png", {1, 0.6f, 0.45f, 1}));
    fx.downPtcPfb = Burst("DownPtc", Rising("Effects/particle_down.png", {1, 0.5f, 0.6f, 1}));
    fx.rsmAPPfb = Burst("RsmAP", Rising("Effects/particle_ap.png", {0.5f, 0.8f, 1, 1}));
    fx.shieldPtcPfb = Burst("ShieldPtc", Rising("Effects/particle_shield.png", {0.75f, 0.85f, 1, 1}));
    fx.dodgePtcPfb = Burst("DodgePtc", Rising("Effects/particle_dodge.png", {0.5f, 1, 0.85f, 1}));
    // Starts from the rising pictures, then lets them drift slowly in all directions. The changes
    // must come before Burst copies the settings.
    ParticleBurst::Settings stars = Rising("Effects/particle_faint.png", {1, 0.95f, 0.5f, 1});
    stars.spread = 360;
    stars.speedMin = 0.2f;
    stars.speedMax = 0.45f;
    stars.radius = 0.25f;
    stars.lifetimeMax = 1.0f;
    fx.faintPfb = Burst("Faint", stars);
}
