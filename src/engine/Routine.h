#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Component;
struct RoutineState;

// A timed sequence written as a C++20 coroutine: `co_await Wait(0.25f)`, `co_await NextFrame()`,
// `co_await other` (another started routine). Take parameters by value: references dangle.
class Routine {
public:
    struct promise_type {
        std::weak_ptr<RoutineState> state;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle Release() {
        Handle h = _handle;
        _handle = nullptr;
        return h;
    }

private:
    Handle _handle = nullptr;
};

// What a suspended routine waits for.
struct RoutineState {
    Routine::Handle handle = nullptr;
    Component* owner = nullptr;
    bool done = false;
    int64_t resumeAtUs = 0;       // scaled or unscaled clock time at which to resume
    bool unscaled = false;
    int64_t frameReady = 0;       // resume no earlier than this frame
    std::shared_ptr<RoutineState> waitingFor;
    std::function<bool()> until;  // resume once this holds
    bool resuming = false;        // running right now: a stop waits until it suspends
};

// A started routine: can be awaited, stopped, and asked whether it has finished.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : _state(std::move(s)) {}
    bool IsRunning() const { return _state && !_state->done; }
    explicit operator bool() const { return IsRunning(); }
    const std::shared_ptr<RoutineState>& State() const { return _state; }

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle waiter) const;
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineState> _state;
};

// Awaitables.
struct WaitSeconds {
    float seconds;
    bool unscaled = false;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntilTrue {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds Wait(float seconds) { return {seconds, false}; }
inline WaitSeconds WaitRealtime(float seconds) { return {seconds, true}; }
inline WaitNextFrame NextFrame() { return {}; }
inline WaitUntilTrue WaitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

} // namespace engine
