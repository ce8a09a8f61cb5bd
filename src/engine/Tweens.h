#pragma once

#include "engine/Ease.h"
#include "engine/Vec.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

// One running animation: a value driven from 0 to 1 over its duration. A move, hop or scale of an object
// keeps what it needs here; any other value is reported to `apply`.
struct TweenState {
    enum class Kind { custom, move, jump, scale };
    const void* target = nullptr;        // what it animates, for KillTweensOf
    Kind kind = Kind::custom;
    GameObject* object = nullptr;        // moved, hopped or scaled
    Vec3 from, to;                       // from: taken when the delay is over (a custom one's stay as given)
    float power = 0;                     // a hop's height
    int hops = 1;
    std::function<void(float)> apply;    // a custom one: called with its value from `from.x` to `to.x`
    std::function<void()> onComplete;
    int64_t durationUs = 0;
    int64_t delayUs = 0;
    int64_t elapsedUs = 0;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool started = false;
    bool done = false;
    int64_t createdFrame = 0;            // it runs from the frame after this one
};

// Fluent handle to a tween: ease, delay, unscaled time, completion; kill or complete it early.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenState> s) : _s(std::move(s)) {}
    TweenHandle& SetEase(Ease e);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetUpdate(bool unscaledTime);
    TweenHandle& OnComplete(std::function<void()> callback);
    // Stops it where it is; the completion callback is not called unless asked.
    void Kill(bool complete = false);
    // Jumps to the end value and calls the completion callback.
    void Complete();
    bool IsActive() const { return _s && !_s->done; }

private:
    std::shared_ptr<TweenState> _s;
};

// The tweening library: every running tween, stepped once per frame by the loop.
class Tweens {
public:
    static Tweens& Instance();

    // Local position to `to`.
    static TweenHandle Move(GameObject* obj, Vec3 to, float duration);
    // Local position to `to` along an arc `power` high, with `jumps` hops.
    static TweenHandle Jump(GameObject* obj, Vec3 to, float power, int jumps, float duration);
    static TweenHandle Scale(GameObject* obj, Vec3 to, float duration);
    // A float from `from` to `to`, reported to `setter` (image fill, alpha, counters...).
    static TweenHandle Float(const void* target, float from, float to, float duration,
                             std::function<void(float)> setter);
    // Kills every tween of this target (an object or a `Float` target).
    static void KillTweensOf(const void* target, bool complete = false);

    TweenHandle Add(std::shared_ptr<TweenState> s);
    void Step();
    size_t RunningCount() const;
    void Clear();

private:
    void Advance(TweenState& s);
    std::vector<std::shared_ptr<TweenState>> _tweens;
};

} // namespace engine
