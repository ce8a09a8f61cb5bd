/*
 * Checks how long the loop reports it may sleep, and how pausing is announced. A test gives the
 * fixture's object routines or components, then reads Loop::QuietUs in microseconds: 0 means the
 * next frame is needed at once, Loop::forever that nothing is due. Loop, scene and clock are
 * static, so the loop is reset around each test.
 */
#include "engine/Loop.h"
#include "engine/Clock.h"
#include "engine/MainQueue.h"
#include "engine/Routines.h"
#include "engine/Scene.h"
#include "engine/Tweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {
struct Waiter : Component {
    Routine Sleep(float seconds, bool realtime) {
        if (realtime)
            co_await WaitRealtime(seconds);
        else
            co_await Wait(seconds);
    }
    // Never finishes, so a frame is always due.
    Routine EveryFrame() {
        for (;;)
            co_await NextFrame();
    }
    // The condition never holds, and the loop cannot foresee when it might, so it has to be polled
    // each frame.
    Routine Polls() {
        co_await WaitUntil([] { return false; });
    }
    // The outer routine has no time of its own; the quiet time has to come from the inner wait.
    Routine AwaitsAnother(float seconds) { co_await StartCoroutine(Sleep(seconds, false)); }
};

// Overrides only Animating, so the flag alone decides whether the loop may sleep.
struct Mover : Component {
    bool moving = false;
    bool Animating() const override { return moving; }
};

// Changes something every frame and says nothing about it.
struct Poller : Component {
    int frames = 0;
    void Update() override { ++frames; }
};

// Follows what others change, and says so.
struct Follower : Component {
    void Update() override {}
    bool Animating() const override { return false; }
};

class LoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Loop::Reset();
        waiter = Scene::Current().Create("waiter")->AddComponent<Waiter>();
    }
    void TearDown() override { Loop::Reset(); }
    Waiter* waiter = nullptr;
};
}  // namespace

// How long the loop may sleep: as long as the nearest timed wait in real time, not at all while anything
// moves.
TEST_F(LoopTest, TheQuietTimeIsTheNearestTimedWaitOrNoneWhileAnythingMoves) {
    // Expected times are real time, so a game-time wait is divided by the time scale: 1 s at 0.5
    // takes 2 s, or 2000000. At scale 0 it never ends, hence forever, while a realtime wait
    // ignores the scale.
    const struct {
        const char* name;
        float timeScale;
        std::function<void(Waiter*)> make;
        int64_t quietUs;
    } cases[] = {
        {"nothing", 1, [](Waiter*) {}, Loop::forever},
        {"a wait of 2 s", 1, [](Waiter* w) { w->StartCoroutine(w->Sleep(2, false)); }, 2000000},
        {"the nearer of two", 1,
         [](Waiter* w) {
             // The longer wait starts first and the two differ in kind, so the result must be the
             // minimum across both, 0.5 s, rather than the first one found.
             w->StartCoroutine(w->Sleep(3, false));
             w->StartCoroutine(w->Sleep(0.5f, true));
         },
         500000},
        {"game time at half speed", 0.5f, [](Waiter* w) { w->StartCoroutine(w->Sleep(1, false)); }, 2000000},
        {"real time at half speed", 0.5f, [](Waiter* w) { w->StartCoroutine(w->Sleep(1, true)); }, 1000000},
        {"game time stopped", 0, [](Waiter* w) { w->StartCoroutine(w->Sleep(1, false)); }, Loop::forever},
        {"a routine awaiting another", 1, [](Waiter* w) { w->StartCoroutine(w->AwaitsAnother(1.5f)); },
         1500000},
        {"a routine every frame", 1, [](Waiter* w) { w->StartCoroutine(w->EveryFrame()); }, 0},
        {"a polled condition", 1, [](Waiter* w) { w->StartCoroutine(w->Polls()); }, 0},
        {"a tween", 1,
         [](Waiter* w) {
             Tweens::Move(w->gameObject, {1, 0, 0}, 5);
         },
         0},
        {"work for the main thread", 1, [](Waiter*) { MainQueue::Post([] {}); }, 0},
        {"an animating component", 1, [](Waiter* w) { w->gameObject->AddComponent<Mover>()->moving = true; },
         0},
        {"a component with an Update of its own", 1, [](Waiter* w) { w->gameObject->AddComponent<Poller>(); }, 0},
        {"one that says it is still", 1, [](Waiter* w) { w->gameObject->AddComponent<Follower>(); },
         Loop::forever},
        {"a component without one", 1, [](Waiter* w) { w->gameObject->AddComponent<Component>(); },
         Loop::forever},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so each case needs its own reset, or the routines
        // and components of earlier cases would count too. The waiter is then created afresh.
        Loop::Reset();
        Clock::SetTimeScale(c.timeScale);
        waiter = Scene::Current().Create("waiter")->AddComponent<Waiter>();
        c.make(waiter);
        EXPECT_EQ(Loop::QuietUs(), c.quietUs);
        Clock::SetTimeScale(1);
    }
}

// Sleeping the quiet time and ticking it as one step resumes the wait on that very frame.
TEST_F(LoopTest, OneStepOfTheQuietTimeEndsTheWait) {
    const RoutineHandle h = waiter->StartCoroutine(waiter->Sleep(1.25f, false));
    // A sixtieth of a second is no whole number of microseconds, so the time left may be
    // fractional. A quiet time rounded to fall short of it would leave the routine running after
    // TickUs.
    Loop::Tick(1.0f / 60);
    const int64_t quiet = Loop::QuietUs();
    Loop::TickUs(quiet);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(Loop::QuietUs(), Loop::forever);
}

// An inactive object's motion does not keep the loop awake.
TEST_F(LoopTest, HiddenObjectsDoNotCountAsMoving) {
    // While active, this component would hold the quiet time at 0.
    waiter->gameObject->AddComponent<Mover>()->moving = true;
    waiter->gameObject->SetActive(false);
    EXPECT_EQ(Loop::QuietUs(), Loop::forever);
}

// Pause and resume reach the listeners once each, however often they are asked.
TEST_F(LoopTest, PauseAndResumeAreToldOnce) {
    std::vector<bool> heard;
    Loop::AddPauseListener([&](bool paused) { heard.push_back(paused); });
    Loop::Pause();
    Loop::Pause();
    EXPECT_TRUE(Loop::Paused());
    Loop::Resume();
    Loop::Resume();
    EXPECT_FALSE(Loop::Paused());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    // Pauses again so that Reset has a pause to clear; the listener's record was compared before
    // this, as it would gain another true.
    Loop::Pause();
    Loop::Reset();
    EXPECT_FALSE(Loop::Paused());
}
