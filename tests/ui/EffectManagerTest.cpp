/*
 * Fires the effect manager's projectiles, hit marks and particle bursts in the UI scene and
 * watches them come and go. An effect is made through fx(), picked up as the manager's newest
 * child, and the engine loop is run until its time is over. A finished effect leaves the manager's
 * children and goes to the pool for its kind, so child counts and pool sizes together show what is
 * in flight and what is reused.
 */
#include "UiSceneFixture.h"

#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/world/ParticleBurst.h"
#include "engine/world/SpriteRenderer.h"
#include "ui/EffectManager.h"

#include <cmath>

using engine::Vec3;

class EffectManagerTest : public UiSceneTest {
protected:
    EffectManager* fx() { return parts.effect; }
    // Works for reused effects as well as new ones, because both end up last among the children.
    // Call it right after a Create call: with no effect in flight the list is empty and back() has
    // nothing to return.
    engine::GameObject* Newest() { return fx()->gameObject->children().back(); }
};

TEST_F(EffectManagerTest, FlightTimeIsFourHundredthsPerStepOfDistanceRounded) {
    // The four expected values fit 0.12 + 0.11 × distance, rounded to hundredths: 3.6 gives 0.516,
    // so 0.52, and 0.9 gives 0.219, so 0.22. A distance of 0 still takes 0.12 seconds.
    const struct {
        Vec3 to;
        float seconds;
    } cases[] = {{{0, 0, 0}, 0.12f}, {{1, 0, 0}, 0.23f}, {{3.6f, 0, 0}, 0.52f}, {{0, 0.9f, 0}, 0.22f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(EffectManager::CalProjectileDurTime({}, c.to), c.seconds) << c.to.x;
}

TEST_F(EffectManagerTest, AProjectileFacesItsTargetFliesAndReturnsToItsPool) {
    // Shots leave from (3, 2), and angles are in degrees anticlockwise from the positive x axis:
    // (3, -1) lies straight below, so -90. The first case aims at the start cell itself, where no
    // direction exists and 0 is expected.
    const struct {
        Vec3 to;
        float rotation;
    } cases[] = {{{3, 2, 0}, 0}, {{3, -1, 0}, -90}, {{0, 2, 0}, 180}, {{4, 3, 0}, 45}, {{3, 5, 0}, 90}};
    for (const auto& c : cases) {
        const float t = fx()->CreateBullet({3, 2, 0}, c.to, 3);
        engine::GameObject* bullet = Newest();
        EXPECT_NEAR(bullet->transform.rotation, c.rotation, 1e-3f) << c.to.x << "," << c.to.y;
        EXPECT_EQ(bullet->transform.localPosition, (Vec3{3.5f, 2.5f, 0}));
        // CreateBullet returns the flight time; the extra 0.02 seconds carries the loop past the
        // landing.
        engine::Loop::Run(t + 0.02f);
        EXPECT_FALSE(bullet->activeInHierarchy());
    }
    EXPECT_EQ(fx()->bulletPool.Size(), 1);  // one projectile served every shot
}

// The game's first projectile is made while its pictures are still loading: it shows its own once they arrive.
TEST_F(EffectManagerTest, TheFirstProjectileShowsItsPictureOnceItArrives) {
    for (const int kind : {5, 3}) {
        const float t = fx()->CreateBullet({0, 0, 0}, {6, 0, 0}, kind);
        engine::GameObject* bullet = Newest();
        engine::Loop::Tick(1.0f / 60);
        engine::Loop::Tick(1.0f / 60);
        auto* sr = bullet->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sr->sprite, nullptr) << kind;
        EXPECT_EQ(sr->sprite->address, kind == 5 ? "Effects/bolt_purple.png" : "Effects/arrow.png");
        engine::Loop::Run(t);
    }
}

TEST_F(EffectManagerTest, TwoHitsOnOneCellMakeTwoMarksAndBurstsThatReturnSeparately) {
    fx()->CreateCut({5, 3, 0});
    fx()->CreateCut({5, 3, 0});
    // A cut makes two objects, a mark and a burst, so two cuts give four children.
    EXPECT_EQ(fx()->gameObject->children().size(), 4u);
    for (auto* g : fx()->gameObject->children()) EXPECT_EQ(g->transform.localPosition, (Vec3{5.5f, 3.5f, 0}));
    engine::Loop::Run(2);
    EXPECT_EQ(fx()->cutPool.Size(), 2);
    EXPECT_EQ(fx()->cutPtcPool.Size(), 2);
    EXPECT_TRUE(fx()->gameObject->children().empty());
    // Reused, a mark starts whole again.
    fx()->CreateTap({1, 1, 0});
    fx()->CreateTap({1, 1, 0});
    engine::Loop::Run(2);
    // Two taps have gone back by now, so taking one for the third leaves one in the pool.
    fx()->CreateTap({2, 2, 0});
    engine::Loop::Tick(1.0f / 60);
    EXPECT_EQ(fx()->tapPool.Size(), 1);
}

TEST_F(EffectManagerTest, BurstsPlayAtTheCellCentreMirroredWhenAskedAndReturnWhenTheyStop) {
    fx()->CreateUpPtc({2, 2, 0}, -1);
    engine::GameObject* up = Newest();
    EXPECT_EQ(up->transform.localScale, (Vec3{1, -1, 1}));
    EXPECT_TRUE(up->GetComponent<engine::ParticleBurst>()->isPlaying());
    fx()->CreateFaint({2, 2, 0});
    // A faint burst sits higher than the cell centre, at 0.95 above the cell's corner instead of
    // 0.5.
    EXPECT_EQ(Newest()->transform.localPosition, (Vec3{2.5f, 2.95f, 0}));
    engine::Loop::Run(2);
    EXPECT_EQ(fx()->upPtcPool.Size(), 1);
    EXPECT_EQ(fx()->faintPool.Size(), 1);
    // The same object comes back from the pool, so the mirrored scale of its last use must be
    // undone and its burst started again.
    fx()->CreateUpPtc({2, 2, 0}, 1);
    EXPECT_EQ(Newest(), up);
    EXPECT_EQ(up->transform.localScale, (Vec3{1, 1, 1}));
    EXPECT_TRUE(up->GetComponent<engine::ParticleBurst>()->isPlaying());
}
