#include "engine/Loop.h"

#include "engine/Clock.h"
#include "engine/Http.h"
#include "engine/MainQueue.h"
#include "engine/Prefs.h"
#include "engine/Routines.h"
#include "engine/Scene.h"
#include "engine/SpriteAddress.h"
#include "engine/Tweens.h"

namespace engine {

namespace {
struct Stages {
    std::vector<Loop::Stage> input;
    std::vector<Loop::Stage> render;
    std::vector<std::function<void(bool)>> pauseListeners;
    bool paused = false;
};
Stages& S() {
    static auto* s = new Stages();  // never destroyed, like every state the scene's components reach
    return *s;
}

void UpdateComponents() {
    static std::vector<Component*> active;  // reused: no allocation per frame
    active.clear();
    // Only the components with an Update of their own: the rest have nothing to do.
    for (Component* c : Scene::Current().Updating())
        if (c->enabled && c->gameObject->activeInHierarchy()) active.push_back(c);
    for (auto* c : active)
        if (c->isActiveAndEnabled()) c->Update();
}

// Holds destroyed objects for the frame, and lets them go even when a routine's error leaves the frame early.
struct DestroyHold {
    DestroyHold() { Scene::Current().DeferDestroy(true); }
    ~DestroyHold() { Scene::Current().DeferDestroy(false); }
};

// Something will still happen on a coming frame without outside help.
bool Pending() {
    return Routines::Instance().RunningCount() > 0 || Tweens::Instance().RunningCount() > 0 ||
           MainQueue::Pending() > 0;
}
} // namespace

void Loop::TickUs(int64_t microseconds) {
    Clock::Advance(microseconds);
    // Objects destroyed during the frame are freed at its end: the frame may still hold pointers to them.
    DestroyHold hold;
    MainQueue::Drain();
    for (size_t i = 0; i < S().input.size(); ++i) S().input[i]();
    UpdateComponents();
    SpriteAddress::LoadAsked();
    Routines::Instance().Step();
    Tweens::Instance().Step();
    for (size_t i = 0; i < S().render.size(); ++i) S().render[i]();
}

void Loop::Tick(float seconds) { TickUs(Clock::ToUs(seconds)); }

bool Loop::RunUntilIdle(float maxSeconds, float step) {
    const int64_t end = Clock::UnscaledTimeUs() + Clock::ToUs(maxSeconds);
    while (Clock::UnscaledTimeUs() < end) {
        if (!Pending()) {
            // Only network answers are outstanding: wait for them rather than let game time run on.
            if (Http::Busy() == 0) return true;
            Http::WaitIdle();
        }
        Tick(step);
    }
    return !Pending() && Http::Busy() == 0;
}

void Loop::Run(float seconds, float step) {
    const int64_t end = Clock::UnscaledTimeUs() + Clock::ToUs(seconds);
    while (Clock::UnscaledTimeUs() < end) Tick(step);
}

void Loop::AddInputStage(Stage stage) { S().input.push_back(std::move(stage)); }
void Loop::AddRenderStage(Stage stage) { S().render.push_back(std::move(stage)); }

int64_t Loop::QuietUs() {
    if (Tweens::Instance().RunningCount() > 0 || MainQueue::Pending() > 0) return 0;
    const int64_t wake = Routines::Instance().NextWakeUs();
    if (wake == 0) return 0;
    bool animating = false;
    Scene::Current().ForEach(
        [&](GameObject* g) {
            if (animating) return;
            for (auto& c : g->components())
                if (c->enabled && c->Animating()) animating = true;
        },
        false);
    return animating ? 0 : wake;
}

void Loop::Pause() {
    if (S().paused) return;
    S().paused = true;
    for (size_t i = 0; i < S().pauseListeners.size(); ++i)
        S().pauseListeners[i](true);
    Prefs::Flush();
    // Away, the app may be closed without a word: what it has stored is backed up now.
    Prefs::Backup("away");
}

void Loop::Resume() {
    if (!S().paused) return;
    S().paused = false;
    for (size_t i = 0; i < S().pauseListeners.size(); ++i)
        S().pauseListeners[i](false);
}

bool Loop::Paused() {
    return S().paused;
}

void Loop::AddPauseListener(std::function<void(bool)> listener) {
    S().pauseListeners.push_back(std::move(listener));
}

void Loop::Reset() {
    Scene::Current().Clear();
    Routines::Instance().Clear();
    Tweens::Instance().Clear();
    S() = Stages{};
    MainQueue::Clear();
    Clock::Reset();
}

} // namespace engine
