#include "engine/Clock.h"
#include "engine/Loop.h"
#include "engine/Scene.h"
#include "engine/world/ParticleBurst.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(ParticleBurstTest, PlaysWhenShownAndReportsItsEndOnce) {
    Loop::Reset();
    auto* g = Scene::Current().Create("burst");
    // Inactive before the component is added, so the burst waits for SetActive(true).
    g->SetActive(false);
    auto* burst = g->AddComponent<ParticleBurst>();
    burst->settings.lifetimeMin = 0.3f;
    burst->settings.lifetimeMax = 0.5f;
    int stopped = 0;
    burst->onStopped = [&] { ++stopped; };
    EXPECT_FALSE(burst->isPlaying());
    g->SetActive(true);
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_EQ(burst->particles().size(), 16u);
    Loop::Run(0.25f);
    EXPECT_EQ(stopped, 0);
    // 0.55 in all, past the longest lifetime of 0.5; the first 0.25 was still below the shortest
    // of 0.3.
    Loop::Run(0.3f);
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(burst->isPlaying());
    Loop::Run(0.5f);
    EXPECT_EQ(stopped, 1);
    // Shown again from a pool, it plays again.
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_TRUE(burst->isPlaying());
    Loop::Reset();
}

// A burst looked at only now and then (headless: never) flies as one drawn every frame, and ends on the same
// frame, with frames of any length.
TEST(ParticleBurstTest, FliesTheSameWhetherLookedAtEveryFrameOrOnlyNow) {
    Loop::Reset();
    ParticleBurst* bursts[2];
    int endedAt[2] = {-1, -1};
    for (int i = 0; i < 2; ++i) {
        bursts[i] = Scene::Current().Create("burst")->AddComponent<ParticleBurst>();
        bursts[i]->settings.gravity = -3;
        bursts[i]->Play();
        bursts[i]->onStopped = [&endedAt, i] { endedAt[i] = static_cast<int>(Clock::FrameCount()); };
    }
    const float steps[] = {1 / 60.f, 1 / 30.f, 0.05f, 1 / 144.f};
    for (int frame = 0; frame < 40 && bursts[1]->isPlaying(); ++frame) {
        if (frame == 12) {
            ASSERT_EQ(bursts[0]->particles().size(), bursts[1]->particles().size());
            for (size_t p = 0; p < bursts[0]->particles().size(); ++p) {
                const auto& a = bursts[0]->particles()[p];
                const auto& b = bursts[1]->particles()[p];
                EXPECT_EQ(a.pos.x, b.pos.x);
                EXPECT_EQ(a.pos.y, b.pos.y);
                EXPECT_EQ(a.angle, b.angle);
                EXPECT_EQ(a.age, b.age);
            }
        }
        Loop::Tick(steps[frame % 4]);
        (void)bursts[1]->particles();  // looked at every frame, as a window draws it
    }
    EXPECT_GE(endedAt[0], 0);
    EXPECT_EQ(endedAt[0], endedAt[1]);
    Loop::Reset();
}
