#pragma once

#include "engine/Component.h"
#include "engine/Sprite.h"
#include "engine/Vec.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A short burst of particles in the world: all are emitted when the object becomes active, fly out
// from its position, fade and shrink, and when the last one dies the burst stops and reports it.
// Directions are in degrees around `direction` (90 = up), in the object's space, so a scale of
// (1, -1, 1) mirrors the burst. Uses its own jitter, never the game's random sources.
class ParticleBurst : public Component {
public:
    struct Settings {
        int count = 16;
        float lifetimeMin = 0.4f, lifetimeMax = 0.7f;
        float speedMin = 1.0f, speedMax = 2.5f;   // world units per second
        float direction = 90, spread = 360;        // degrees
        float radius = 0.1f;                       // emission disc
        float gravity = 0;                         // world units per second², down is negative y
        float sizeStart = 0.18f, sizeEnd = 0.04f;  // world units
        Color colorStart{1, 1, 1, 1}, colorEnd{1, 1, 1, 0};
        const Sprite* sprite = nullptr;            // nullptr: a soft round dot
        std::string address;                       // loads `sprite` from here on the first play
        int sortingOrder = 20;
        bool additive = true;
    };
    struct Particle {
        Vec3 pos, vel;
        float age = 0, life = 1;
        float spin = 0, angle = 0;
    };

    Settings settings;
    bool playOnEnable = true;
    std::function<void()> onStopped;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool Animating() const override { return _playing; }
    void Play();
    // Calm bursts for players who want less motion: fewer, slower, smaller particles and no additive glow,
    // over the same lifetimes (so nothing waiting for a burst waits longer or shorter).
    static void SetCalm(bool calm);
    static bool calm();
    bool isPlaying() const { return _playing; }
    // The particles as they are now: their flight is worked out when they are looked at (drawn), not every
    // frame, so a burst no one sees costs next to nothing.
    const std::vector<Particle>& particles() const;
    // How a particle looks now: its size and colour at its age.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

private:
    float Jitter();
    mutable std::vector<Particle> _particles;
    mutable std::vector<float> _unflown;  // the frames' steps since the particles were last looked at
    float _age = 0, _longest = 0;         // every particle lives as long as the burst has (or dies earlier)
    bool _playing = false;
    uint32_t _seed = 0x9E3779B9u;
    bool _requested = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace engine
