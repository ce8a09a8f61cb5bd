/*
 * Scatters particles in Play, times the burst in Update and moves the particles only when
 * particles() is called. Update just saves the frame's step and adds up the age; particles()
 * replays the saved steps on the mutable state and empties the list. A burst that runs out calls
 * onStopped, while OnDisable drops everything without it.
 */
#include "engine/world/ParticleBurst.h"

#include "engine/Assets.h"
#include "engine/Clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265f;
float Mix(float a, float b, float t) { return a + (b - a) * t; }
bool gCalm = false;
constexpr float calmSpeed = 0.35f, calmSize = 0.6f;
} // namespace

void ParticleBurst::SetCalm(bool calm) { gCalm = calm; }
bool ParticleBurst::calm() { return gCalm; }

float ParticleBurst::Jitter() {
    _seed ^= _seed << 13;
    _seed ^= _seed >> 17;
    _seed ^= _seed << 5;
    // The low 24 bits fit a float exactly, so the result is at least 0 and always below 1.
    return (_seed & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void ParticleBurst::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleBurst::OnDisable() {
    _particles.clear();
    _unflown.clear();
    _playing = false;
}

void ParticleBurst::Play() {
    if (!_requested && !settings.address.empty() && !settings.sprite) {
        _requested = true;
        // The load may finish after this component is gone; the weak pointer has then expired and
        // the callback leaves `this` alone.
        std::weak_ptr<int> alive = _alive;
        Assets::LoadSprite(settings.address, [this, alive](Sprite* loaded) {
            if (!alive.expired()) settings.sprite = loaded;
        });
    }
    const Settings& s = settings;
    _particles.resize(static_cast<size_t>(std::max(0, s.count)));
    _unflown.clear();
    _age = _longest = 0;
    for (auto& p : _particles) {
        const float angle = (s.direction + (Jitter() - 0.5f) * s.spread) * kPi / 180;
        const float speed = Mix(s.speedMin, s.speedMax, Jitter()) * (gCalm ? calmSpeed : 1.0f);
        // The square root spreads particles evenly over the disc: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area.
        const float r = s.radius * std::sqrt(Jitter());
        const float a = Jitter() * 2 * kPi;
        p.pos = {r * std::cos(a), r * std::sin(a), 0};
        p.vel = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
        p.age = 0;
        p.life = Mix(s.lifetimeMin, s.lifetimeMax, Jitter());
        p.angle = Jitter() * 360;
        p.spin = (Jitter() - 0.5f) * 360;
        _longest = std::max(_longest, p.life);
    }
    _playing = !_particles.empty();
    // Update returns early when not playing, so an empty burst has to report its end here.
    if (!_playing && onStopped) onStopped();
}

void ParticleBurst::Update() {
    if (!_playing) return;
    const float dt = Clock::DeltaTime();
    _unflown.push_back(dt);
    // All age alike from the start, each until its own life is over: the burst ends with the longest.
    _age += dt;
    if (_age < _longest) return;
    // Cleared before the callback, so a handler that calls Play again keeps its new burst running.
    _playing = false;
    if (onStopped) onStopped();
}

const std::vector<ParticleBurst::Particle>& ParticleBurst::particles() const {
    // Step by step as the frames went, so the flight is the same whenever it is looked at.
    for (const float dt : _unflown)
        for (auto& p : _particles) {
            if (p.age >= p.life) continue;
            p.age += dt;
            p.vel.y += settings.gravity * dt;
            p.pos = p.pos + p.vel * dt;
            p.angle += p.spin * dt;
        }
    _unflown.clear();
    return _particles;
}

float ParticleBurst::SizeOf(const Particle& p) const {
    // The last step can carry the age past the life, so the share is held at 1. Halfway, sizes
    // 0.18 and 0.04 give 0.11, times 0.6 when calm.
    const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    return Mix(settings.sizeStart, settings.sizeEnd, t) * (gCalm ? calmSize : 1.0f);
}

Color ParticleBurst::ColorOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    const Color& a = settings.colorStart;
    const Color& b = settings.colorEnd;
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

} // namespace engine
