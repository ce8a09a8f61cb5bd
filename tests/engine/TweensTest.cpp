/*
 * Checks tweens, which change positions, scales or plain floats over time as the loop ticks. Each
 * test starts tweens through the static Tweens functions, refines them with chained setters,
 * advances the loop by chosen steps and compares the values at those moments. Handles and
 * KillTweensOf end tweens early, and completion callbacks are counted to show that they run once
 * or not at all. Clock and tween list are shared, so the fixture resets the loop around each test
 * and creates a new target object.
 */
#include "engine/Clock.h"
#include "engine/Loop.h"
#include "engine/Routines.h"
#include "engine/Scene.h"
#include "engine/Tweens.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TweensTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first so that obj is created in the cleared scene.
        Loop::Reset();
        obj = Scene::Current().Create("obj");
    }
    void TearDown() override { Loop::Reset(); }
    GameObject* obj = nullptr;
    int completions = 0;
};

TEST_F(TweensTest, EasingsShapeTheFraction) {
    struct Case {
        Ease ease;
        float at25, at50;
    };
    // Expected values at t = 0.25: InQuad t * t = 0.0625, OutQuad 1 - 0.75 * 0.75 = 0.4375,
    // InOutQuad 2 * t * t = 0.125, SmoothStep 3 * t * t - 2 * t * t * t = 0.1875 - 0.03125 =
    // 0.15625.
    const Case cases[] = {{Ease::Linear, 0.25f, 0.5f},       {Ease::InQuad, 0.0625f, 0.25f},
                          {Ease::OutQuad, 0.4375f, 0.75f},   {Ease::InOutQuad, 0.125f, 0.5f},
                          {Ease::SmoothStep, 0.15625f, 0.5f}};
    for (const Case& c : cases) {
        float value = -1;
        Tweens::Float(&value, 0, 1, 1.0f, [&](float v) { value = v; }).SetEase(c.ease);
        Loop::Tick(0.25f);
        EXPECT_FLOAT_EQ(value, c.at25) << static_cast<int>(c.ease);
        Loop::Tick(0.25f);
        EXPECT_FLOAT_EQ(value, c.at50) << static_cast<int>(c.ease);
        Loop::Tick(0.5f);
        EXPECT_FLOAT_EQ(value, 1.0f);
        // The finished tween must be gone before the next pass, since its callback refers to a
        // local of this one.
        EXPECT_EQ(Tweens::Instance().RunningCount(), 0u);
    }
}

TEST_F(TweensTest, MoveAndScaleReachTheirTargetAndCompleteOnce) {
    obj->transform.localPosition = {2, 0, 0};
    Tweens::Move(obj, {12, 4, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([this] { completions++; });
    Tweens::Scale(obj, {3, 3, 1}, 1.0f).SetEase(Ease::Linear);
    Loop::Tick(0.25f);
    // Halfway through the move: x = 2 + (12 - 2) * 0.5 = 7 and y = 4 * 0.5 = 2. The scale runs for
    // a full second, so it is a quarter done: 1 + (3 - 1) * 0.25 = 1.5.
    EXPECT_EQ(obj->transform.localPosition, (Vec3{7, 2, 0}));
    EXPECT_EQ(obj->transform.localScale, (Vec3{1.5f, 1.5f, 1}));
    EXPECT_EQ(completions, 0);
    Loop::Tick(0.25f);
    EXPECT_EQ(obj->transform.localPosition, (Vec3{12, 4, 0}));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Loop::RunUntilIdle(2));
    EXPECT_EQ(obj->transform.localScale, (Vec3{3, 3, 1}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, JumpArcsOverEachHopAndLandsOnTheTarget) {
    // Two hops in one second take 0.5 s each, while x advances evenly over the whole second.
    Tweens::Jump(obj, {4, 0, 0}, 2.0f, 2, 1.0f);
    Loop::Tick(0.25f);  // the top of the first hop
    EXPECT_FLOAT_EQ(obj->transform.localPosition.x, 1.0f);
    EXPECT_FLOAT_EQ(obj->transform.localPosition.y, 2.0f);
    Loop::Tick(0.25f);  // between the hops
    EXPECT_NEAR(obj->transform.localPosition.y, 0.0f, 1e-5f);
    Loop::Tick(0.125f);
    // At 0.625 s the second hop is a quarter done. The arc is 4 * height * p * (1 - p) = 4 * 2 *
    // 0.25 * 0.75 = 1.5.
    EXPECT_FLOAT_EQ(obj->transform.localPosition.y, 1.5f);
    Loop::Tick(0.375f);
    EXPECT_EQ(obj->transform.localPosition, (Vec3{4, 0, 0}));
}

TEST_F(TweensTest, ADelayHoldsTheStartAndTakesStartValuesWhenItEnds) {
    Tweens::Move(obj, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Loop::Tick(0.25f);
    obj->transform.localPosition = {6, 0, 0};  // moved during the delay: the tween starts from here
    Loop::Tick(0.25f);
    EXPECT_EQ(obj->transform.localPosition, (Vec3{6, 0, 0}));
    Loop::Tick(0.5f);
    // Half of the way from 6 to 10; a start value taken at creation would have given 5.
    EXPECT_EQ(obj->transform.localPosition, (Vec3{8, 0, 0}));
    Loop::Tick(0.5f);
    EXPECT_EQ(obj->transform.localPosition, (Vec3{10, 0, 0}));
}

TEST_F(TweensTest, UnscaledTweensRunWhileTimeIsStopped) {
    float scaled = 0, unscaled = 0;
    Tweens::Float(&scaled, 0, 1, 0.5f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    // SetUpdate(true) makes this tween follow real time instead of scaled time.
    Tweens::Float(&unscaled, 0, 1, 0.5f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
    Clock::SetTimeScale(0);
    Loop::Tick(0.25f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    Loop::Tick(0.25f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
    // The scaled tween is the one left: it has not advanced at all and still needs its full 0.5 s
    // once time runs again.
    EXPECT_EQ(Tweens::Instance().RunningCount(), 1u);
    Clock::SetTimeScale(1);
    Loop::Tick(0.5f);
    EXPECT_FLOAT_EQ(scaled, 1.0f);
}

TEST_F(TweensTest, CompleteJumpsToTheEndAndKillStopsWhereItIs) {
    GameObject* other = Scene::Current().Create("other");
    TweenHandle completed = Tweens::Move(obj, {5, 0, 0}, 1.0f).SetDelay(2).OnComplete([this] { completions++; });
    // Adding 10 here and 1 above lets the total show which callback ran: 1 means that only the
    // completed tween reported.
    TweenHandle killed = Tweens::Move(other, {5, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([this] { completions += 10; });
    Loop::Tick(0.5f);
    // Completing works even though the tween is still inside its 2 s delay: it goes straight to
    // the target and runs its callback.
    completed.Complete();
    killed.Kill();
    EXPECT_EQ(obj->transform.localPosition, (Vec3{5, 0, 0}));
    EXPECT_EQ(other->transform.localPosition, (Vec3{2.5f, 0, 0}));
    EXPECT_FALSE(completed.IsActive());
    EXPECT_FALSE(killed.IsActive());
    Loop::Run(3);
    // Both handles outlived their tweens, and calling them again moves nothing and repeats no
    // callback.
    completed.Complete();
    killed.Kill(true);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(other->transform.localPosition, (Vec3{2.5f, 0, 0}));

    TweenHandle finishing = Tweens::Scale(other, {2, 2, 2}, 1.0f).OnComplete([this] { completions++; });
    // Passing true finishes the tween before removing it, so the target value is applied and the
    // callback runs.
    finishing.Kill(true);
    EXPECT_EQ(other->transform.localScale, (Vec3{2, 2, 2}));
    EXPECT_EQ(completions, 2);
}

TEST_F(TweensTest, KillTweensOfStopsOnlyThatTarget) {
    GameObject* other = Scene::Current().Create("other");
    Tweens::Move(obj, {1, 0, 0}, 1.0f).OnComplete([this] { completions++; });
    Tweens::Scale(obj, {2, 2, 2}, 1.0f);
    Tweens::Move(other, {1, 0, 0}, 1.0f);
    Tweens::KillTweensOf(obj);
    // Both tweens of obj are gone, whatever property they changed, and the move of the other
    // object remains.
    EXPECT_EQ(Tweens::Instance().RunningCount(), 1u);
    Loop::Run(2);
    EXPECT_EQ(obj->transform.localPosition, (Vec3{}));
    EXPECT_EQ(other->transform.localPosition, (Vec3{1, 0, 0}));
    EXPECT_EQ(completions, 0);

    // Completing them may start new tweens from the callbacks.
    Tweens::Move(obj, {1, 0, 0}, 1.0f).OnComplete([this] { Tweens::Move(obj, {3, 0, 0}, 0.0f); });
    Tweens::KillTweensOf(obj, true);
    // The callback's tween was added while the existing ones were being completed. It is not
    // completed with them, so obj rests at 1 until the next tick carries it to 3.
    EXPECT_EQ(obj->transform.localPosition, (Vec3{1, 0, 0}));
    Loop::Tick(kFrame);
    EXPECT_EQ(obj->transform.localPosition, (Vec3{3, 0, 0}));
}

TEST_F(TweensTest, AZeroDurationTweenCompletesOnTheNextTick) {
    Tweens::Move(obj, {3, 0, 0}, 0.0f).OnComplete([this] { completions++; });
    // Nothing is applied inside the call itself, which leaves time to chain setters such as
    // OnComplete before the tween takes effect.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(obj->transform.localPosition, (Vec3{}));
    Loop::Tick(kFrame);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(obj->transform.localPosition, (Vec3{3, 0, 0}));
}

// A tween made during a frame (here by a routine) starts counting on the next one.
struct Starter : Component {
    Routine StartAfterAFrame(GameObject* target) {
        co_await NextFrame();
        Tweens::Move(target, {1, 0, 0}, 0.1f).SetEase(Ease::Linear);
    }
};

TEST_F(TweensTest, ATweenMadeDuringAFrameStartsOnTheNext) {
    auto* starter = obj->AddComponent<Starter>();
    starter->StartCoroutine(starter->StartAfterAFrame(obj));
    // The routine resumes in this tick and creates the tween, which must not consume the same 0.05
    // s. The next tick therefore brings it to 0.05 / 0.1 = half way, not to the end.
    Loop::Tick(0.05f);
    EXPECT_EQ(Tweens::Instance().RunningCount(), 1u);
    EXPECT_EQ(obj->transform.localPosition, (Vec3{}));
    Loop::Tick(0.05f);
    EXPECT_FLOAT_EQ(obj->transform.localPosition.x, 0.5f);  // half way
    Loop::Tick(0.05f);
    EXPECT_EQ(obj->transform.localPosition, (Vec3{1, 0, 0}));
}

TEST_F(TweensTest, DestroyingTheTargetStopsItsTweens) {
    Tweens::Move(obj, {1, 0, 0}, 1.0f).OnComplete([this] { completions++; });
    Tweens::Scale(obj, {2, 2, 2}, 1.0f);
    Scene::Current().Destroy(obj);
    // The tweens go together with the object, without waiting for a tick and without running the
    // completion callback, so none is left to write to a destroyed target.
    EXPECT_EQ(Tweens::Instance().RunningCount(), 0u);
    Loop::Run(2);
    EXPECT_EQ(completions, 0);
}

} // namespace
