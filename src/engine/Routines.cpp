/*
 * Runs coroutines across frames. Start takes the frame out of a Routine, lists a shared
 * RoutineState for it and runs the body to its first wait. Awaiting writes the wait into that
 * state, and Step then resumes each listed routine that Ready lets through. Ending or stopping
 * only marks the state done; entries leave the list at the end of Step or in Clear, so indices
 * hold while routines start and stop one another.
 */
#include "engine/Routines.h"

#include "engine/Clock.h"
#include "engine/Component.h"

#include <algorithm>
#include <cmath>

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far is freed first, and the source is nulled so that two objects do
        // not destroy one frame.
        if (_handle) _handle.destroy();
        _handle = o._handle;
        o._handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

Routines& Routines::Instance() {
    static auto* r = new Routines();  // never destroyed: components may stop routines while the program exits
    return *r;
}

std::shared_ptr<RoutineState> Routines::Current(Routine::Handle h) const { return h.promise().state.lock(); }

RoutineHandle Routines::Start(Component* owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->owner = owner;
    if (!state->handle) {
        state->done = true;
        return RoutineHandle(state);
    }
    // The awaitables find the state through this link, so it must be set before the first resume.
    state->handle.promise().state = state;
    _running.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

// Wipes the old wait first: Ready tests waitingFor, then until, then the time, so a leftover would
// hide the new wait.
void Routines::Resume(const std::shared_ptr<RoutineState>& state) {
    state->waitingFor.reset();
    state->until = nullptr;
    state->resumeAtUs = 0;
    // While this is set, Stop only marks the state done, as a running frame must not be destroyed.
    state->resuming = true;
    state->handle.resume();
    state->resuming = false;
    if (state->done) {
        // Stopped while it ran: its frame could only be freed now that it has suspended.
        if (state->handle) state->handle.destroy();
        state->handle = nullptr;
        return;
    }
    if (state->handle.done()) Finish(state);
}

void Routines::Finish(const std::shared_ptr<RoutineState>& state) {
    if (state->done) return;
    state->done = true;
    std::exception_ptr error;
    if (state->handle) {
        // Copied out before the destroy, because the promise holding it lives in the frame. The
        // rethrow comes last and surfaces from Start or Step.
        error = state->handle.promise().error;
        state->handle.destroy();
        state->handle = nullptr;
    }
    if (error) std::rethrow_exception(error);
}

void Routines::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->done) return;
    state->done = true;
    if (state->handle && !state->resuming) {
        state->handle.destroy();
        state->handle = nullptr;
    }
}

void Routines::StopOwnedBy(const Component* owner) {
    // By index: freeing a routine's frame may start or stop others.
    for (size_t i = 0; i < _running.size(); ++i)
        if (_running[i]->owner == owner) Stop(std::shared_ptr<RoutineState>(_running[i]));
}

// The frame test comes first, so a zero-second wait begun in frame 10 (frameReady 11) still skips
// to the next frame.
bool Routines::Ready(const RoutineState& s) const {
    if (s.done) return false;
    if (Clock::FrameCount() < s.frameReady) return false;
    if (s.waitingFor) return s.waitingFor->done;
    if (s.until) return s.until();
    const int64_t now = s.unscaled ? Clock::UnscaledTimeUs() : Clock::TimeUs();
    return now >= s.resumeAtUs;
}

void Routines::Step() {
    // Resume in start order; routines started during this step wait for a later frame.
    const size_t count = _running.size();
    // The second bound ends the loop if a routine calls Clear. The copied pointer keeps the state
    // alive when the list grows or empties.
    for (size_t i = 0; i < count && i < _running.size(); ++i) {
        auto state = _running[i];
        if (Ready(*state)) Resume(state);
    }
    std::erase_if(_running, [](const auto& s) { return s->done; });
}

size_t Routines::RunningCount() const {
    return static_cast<size_t>(std::count_if(_running.begin(), _running.end(), [](const auto& s) { return !s->done; }));
}

int64_t Routines::NextWakeUs() const {
    int64_t next = INT64_MAX;
    for (const auto& s : _running) {
        if (s->done || s->waitingFor) continue;  // an awaited routine decides when its waiter goes on
        if (s->until) return 0;
        const int64_t left = s->resumeAtUs - (s->unscaled ? Clock::UnscaledTimeUs() : Clock::TimeUs());
        if (left <= 0) return 0;
        // Scaled time is turned into real time: 1000 left at time scale 0.5 is 2000. At scale 0 a
        // scaled wait cannot end, so it is left out.
        if (s->unscaled) {
            next = std::min(next, left);
        } else if (Clock::TimeScale() > 0) {
            // Rounded up, so waking at that time finds the wait over.
            next = std::min(next,
                            static_cast<int64_t>(std::ceil(static_cast<double>(left) / Clock::TimeScale())));
        }
    }
    return next;
}

// Swapped out first, so frames that start or stop routines while being freed do not alter the list
// being walked.
void Routines::Clear() {
    std::vector<std::shared_ptr<RoutineState>> running;
    running.swap(_running);
    for (auto& s : running) Stop(s);
}

namespace {
RoutineState& Waiter(Routine::Handle h) {
    auto s = Routines::Instance().Current(h);
    return *s;
}
} // namespace

// With frameReady 0, a waiter listed after the awaited routine can go on in the same Step; one
// listed before it goes on in the next.
void RoutineHandle::await_suspend(Routine::Handle waiter) const {
    RoutineState& w = Waiter(waiter);
    w.waitingFor = _state;
    w.frameReady = 0;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineState& w = Waiter(h);
    w.unscaled = unscaled;
    w.resumeAtUs = (unscaled ? Clock::UnscaledTimeUs() : Clock::TimeUs()) + Clock::ToUs(seconds);
    w.frameReady = Clock::FrameCount() + 1;
}

void WaitNextFrame::await_suspend(Routine::Handle h) const {
    RoutineState& w = Waiter(h);
    w.resumeAtUs = 0;
    w.unscaled = false;
    w.frameReady = Clock::FrameCount() + 1;
}

void WaitUntilTrue::await_suspend(Routine::Handle h) const {
    RoutineState& w = Waiter(h);
    w.until = condition;
    w.frameReady = Clock::FrameCount() + 1;
}

} // namespace engine
