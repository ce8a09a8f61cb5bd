/*
 * Runs tweens from one shared list. The static makers fill a state and add it, and the handle they
 * return shares that state, so ease, delay and callback can still be set before the first advance
 * on a later frame. Step adds the frame's time to each live tween, applies its eased value and
 * finishes it at the end. Finishing or killing only marks a tween done; Step erases marked ones
 * after its loop, so callbacks may add or kill tweens while it runs.
 */
#include "engine/Tweens.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
void Finish(TweenState& s, bool callComplete) {
    if (s.done) return;
    // Set before the callback runs, so a callback that kills or completes this same tween finds it
    // done and cannot run twice.
    s.done = true;
    if (callComplete && s.onComplete) {
        auto cb = std::move(s.onComplete);
        // A moved-from std::function holds an unspecified value, so it is emptied explicitly.
        s.onComplete = nullptr;
        cb();
    }
}

// The delay is over: a move or scale starts from where its object is now.
void Start(TweenState& s) {
    s.started = true;
    if (s.kind == TweenState::Kind::move || s.kind == TweenState::Kind::jump) s.from = s.object->transform.localPosition;
    if (s.kind == TweenState::Kind::scale) s.from = s.object->transform.localScale;
}

// Sets what it animates to the eased fraction `t` of the way.
void Apply(TweenState& s, float t) {
    switch (s.kind) {
    case TweenState::Kind::move:
        s.object->transform.localPosition = Lerp(s.from, s.to, t);
        break;
    case TweenState::Kind::jump: {
        Vec3 p = Lerp(s.from, s.to, t);
        // With 2 hops, t = 0.25 gives phase 0.5, and 4 * 0.5 * 0.5 = 1 lifts the object by the
        // full power; at t = 0.5 the phase is back to 0, on the straight line.
        const float phase = std::fmod(t * s.hops, 1.0f);
        if (t < 1.0f) p.y += s.power * 4 * phase * (1 - phase);
        s.object->transform.localPosition = p;
        break;
    }
    case TweenState::Kind::scale:
        s.object->transform.localScale = Lerp(s.from, s.to, t);
        break;
    case TweenState::Kind::custom:
        if (s.apply) s.apply(s.from.x + (s.to.x - s.from.x) * t);
        break;
    }
}

void JumpToEnd(TweenState& s) {
    if (s.done) return;
    // Killed or completed during its delay, a tween has no starting point yet, and Lerp needs both
    // ends.
    if (!s.started) Start(s);
    Apply(s, 1.0f);
}

std::shared_ptr<TweenState> Of(GameObject* obj, TweenState::Kind kind, Vec3 to, float duration) {
    auto s = std::make_shared<TweenState>();
    // The object doubles as the target, which lets KillTweensOf find the tween by its object.
    s->target = s->object = obj;
    s->kind = kind;
    s->to = to;
    s->durationUs = Clock::ToUs(duration);
    return s;
}
} // namespace

TweenHandle& TweenHandle::SetEase(Ease e) {
    if (_s) _s->ease = e;
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (_s) _s->delayUs = Clock::ToUs(seconds);
    return *this;
}
TweenHandle& TweenHandle::SetUpdate(bool unscaledTime) {
    if (_s) _s->unscaled = unscaledTime;
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (_s) _s->onComplete = std::move(callback);
    return *this;
}
void TweenHandle::Kill(bool complete) {
    if (!_s || _s->done) return;
    if (complete) JumpToEnd(*_s);
    Finish(*_s, complete);
}
void TweenHandle::Complete() {
    if (!_s || _s->done) return;
    JumpToEnd(*_s);
    Finish(*_s, true);
}

Tweens& Tweens::Instance() {
    static auto* t = new Tweens();  // never destroyed, like the routines
    return *t;
}

TweenHandle Tweens::Add(std::shared_ptr<TweenState> s) {
    s->createdFrame = Clock::FrameCount();
    _tweens.push_back(s);
    return TweenHandle(std::move(s));
}

TweenHandle Tweens::Move(GameObject* obj, Vec3 to, float duration) {
    return Instance().Add(Of(obj, TweenState::Kind::move, to, duration));
}

TweenHandle Tweens::Jump(GameObject* obj, Vec3 to, float power, int jumps, float duration) {
    auto s = Of(obj, TweenState::Kind::jump, to, duration);
    // Replaces the state's default ease so that hops take equal time; SetEase on the handle can
    // still change it.
    s->ease = Ease::Linear;
    s->power = power;
    // Zero hops would hold the phase at 0 and flatten the arc.
    s->hops = std::max(1, jumps);
    return Instance().Add(std::move(s));
}

TweenHandle Tweens::Scale(GameObject* obj, Vec3 to, float duration) {
    return Instance().Add(Of(obj, TweenState::Kind::scale, to, duration));
}

TweenHandle Tweens::Float(const void* target, float from, float to, float duration,
                          std::function<void(float)> setter) {
    auto s = std::make_shared<TweenState>();
    s->target = target;
    s->from.x = from;
    s->to.x = to;
    s->durationUs = Clock::ToUs(duration);
    s->apply = std::move(setter);
    return Instance().Add(std::move(s));
}

void Tweens::KillTweensOf(const void* target, bool complete) {
    // By index and by copy: a completion callback may add tweens.
    auto& list = Instance()._tweens;
    // Taken up front so that tweens added by callbacks are spared; the second bound in the loop
    // covers a list that shrinks meanwhile.
    const size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        auto s = list[i];
        if (s->target == target && !s->done) TweenHandle(s).Kill(complete);
    }
}

void Tweens::Advance(TweenState& s) {
    s.elapsedUs += s.unscaled ? Clock::UnscaledDeltaUs() : Clock::DeltaUs();
    if (s.elapsedUs < s.delayUs) return;
    if (!s.started) Start(s);
    // Time past the delay counts: with a delay of 100000, a duration of 200000 and 150000 elapsed,
    // run is 50000 and t is 0.25.
    const int64_t run = s.elapsedUs - s.delayUs;
    // A zero duration goes straight to the end, without a division by zero.
    const float t = s.durationUs <= 0 ? 1.0f : std::min(1.0f, static_cast<float>(run) / s.durationUs);
    Apply(s, Evaluate(s.ease, t));
    if (t >= 1.0f) Finish(s, true);
}

void Tweens::Step() {
    // A tween made during this frame (by a routine, an update or a completion callback) starts on the next.
    const size_t count = _tweens.size();
    const int64_t frame = Clock::FrameCount();
    for (size_t i = 0; i < count && i < _tweens.size(); ++i) {
        auto s = _tweens[i];
        if (!s->done && s->createdFrame < frame) Advance(*s);
    }
    std::erase_if(_tweens, [](const auto& s) { return s->done; });
}

size_t Tweens::RunningCount() const {
    // Killed tweens stay listed until the next Step, so the list's size would count too many.
    return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& s) { return !s->done; }));
}

void Tweens::Clear() { _tweens.clear(); }

} // namespace engine
