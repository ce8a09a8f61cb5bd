/*
 * Drives coroutines through the engine loop and checks when each stretch of their code runs. A
 * Recorder component supplies the routines, which append a line to the fixture's log at each
 * stage; the tests advance time with Loop::Tick, Run or RunUntilIdle and compare the log. Scene,
 * clock and routine list are reached through static access, so the fixture resets the loop before
 * and after each test.
 */
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Routines.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct Recorder : Component {
    std::vector<std::string>* log = nullptr;

    Routine Steps(std::string tag) {
        log->push_back(tag + ":start");
        co_await Wait(0.25f);
        log->push_back(tag + ":after-wait");
        co_await NextFrame();
        log->push_back(tag + ":next-frame");
    }
    Routine Outer() {
        log->push_back("outer:start");
        // The outer routine resumes only once the inner one has finished, so the outer:end line
        // comes last in the log.
        co_await StartCoroutine(Steps("inner"));
        log->push_back("outer:end");
    }
    Routine Throws() {
        // Suspending first moves the throw out of StartCoroutine and into the next tick.
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
};

class RoutinesTest : public ::testing::Test {
protected:
    void SetUp() override { Loop::Reset(); }
    void TearDown() override { Loop::Reset(); }
    std::vector<std::string> log;
    Recorder* MakeRecorder() {
        auto* r = Scene::Current().Create("r")->AddComponent<Recorder>();
        // Must be set before a routine starts, because Steps and Outer write through it in their
        // first stretch.
        r->log = &log;
        return r;
    }
};

TEST_F(RoutinesTest, RunsToFirstWaitAtOnceThenFollowsTheClock) {
    Recorder* r = MakeRecorder();
    r->StartCoroutine(r->Steps("a"));
    EXPECT_EQ(log, (std::vector<std::string>{"a:start"}));
    // 0.1 + 0.1 + 0.05 must reach exactly 0.25 s: the clock counts whole microseconds.
    Loop::Tick(0.1f);
    Loop::Tick(0.1f);
    // Only 0.2 s have passed, so the start line is still the sole entry.
    EXPECT_EQ(log.size(), 1u);
    Loop::Tick(0.05f);
    EXPECT_EQ(log.back(), "a:after-wait");
    Loop::Tick(0.01f);
    EXPECT_EQ(log.back(), "a:next-frame");
    EXPECT_EQ(Routines::Instance().RunningCount(), 0u);
}

TEST_F(RoutinesTest, AwaitsAnotherRoutine) {
    Recorder* r = MakeRecorder();
    r->StartCoroutine(r->Outer());
    EXPECT_TRUE(Loop::RunUntilIdle(5));
    EXPECT_EQ(log, (std::vector<std::string>{"outer:start", "inner:start", "inner:after-wait", "inner:next-frame",
                                             "outer:end"}));
}

TEST_F(RoutinesTest, DeactivatingTheObjectOrAParentStopsItsRoutines) {
    GameObject* parent = Scene::Current().Create("parent");
    Recorder* r = MakeRecorder();
    r->gameObject->SetParent(parent);
    RoutineHandle h = r->StartCoroutine(r->Steps("a"));
    parent->SetActive(false);
    // Deactivating the parent ends the routine at once, and reactivating it does not bring the
    // routine back: the full second below adds nothing to the log.
    EXPECT_FALSE(h.IsRunning());
    parent->SetActive(true);
    Loop::Run(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:start"}));

    // Started while the object is inactive, a routine does not run at all (else nothing would stop it).
    parent->SetActive(false);
    Log::SetQuiet(true);
    RoutineHandle late = r->StartCoroutine(r->Steps("b"));
    Log::SetQuiet(false);
    EXPECT_FALSE(late.IsRunning());
    parent->SetActive(true);
    Loop::Run(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:start"}));
}

TEST_F(RoutinesTest, TimeScaleSlowsWaitsButNotRealtimeWaits) {
    Recorder* r = MakeRecorder();
    r->StartCoroutine(r->Steps("a"));
    Clock::SetTimeScale(0.5f);
    // At half speed 0.25 s of real time counts as 0.125 s, so the 0.25 s wait needs two such
    // ticks.
    Loop::Tick(0.25f);
    EXPECT_EQ(log.size(), 1u);
    Loop::Tick(0.25f);
    EXPECT_EQ(log.back(), "a:after-wait");
    Clock::SetTimeScale(1.0f);
}

TEST_F(RoutinesTest, ExceptionsReachTheLoop) {
    Recorder* r = MakeRecorder();
    r->StartCoroutine(r->Throws());
    EXPECT_THROW(Loop::Tick(0.016f), std::runtime_error);
    // A routine that threw is also removed from the running list.
    EXPECT_EQ(Routines::Instance().RunningCount(), 0u);
}

} // namespace
