/*
 * Takes a particle burst through hiding, showing, expiry and a second showing on the engine's
 * clock, and counts the calls of its end callback.
 */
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
