#include "UiSceneFixture.h"

#include "actors/ActorEffects.h"
#include "core/GameParts.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "map/FloorScreen.h"
#include "ui/EffectManager.h"
#include "ui/GameOver.h"
#include "ui/Warning.h"

#include <functional>

using engine::Vec3;

namespace {
// Everything the rules ask that only a player would see.
const struct {
    const char* ask;
    std::function<void(FloorScreen&, ActorEffects&)> make;
} kSeenOnly[] = {
    {"label", [](FloorScreen& s, ActorEffects&) { s.CreateLabel(8, {2, 3, 0}, "#28FF28", 0); }},
    {"change label", [](FloorScreen& s, ActorEffects&) { s.CreateChangeLabel(-4, {2, 3, 0}); }},
    {"reminder", [](FloorScreen& s, ActorEffects&) { s.CreateRemindBoard(13); }},
    {"reminder text", [](FloorScreen& s, ActorEffects&) { s.CreateRemindBoard(std::string("a word")); }},
    {"gold counter", [](FloorScreen& s, ActorEffects&) { s.CreateNumberBoard(false, 120, 155); }},
    {"floor banner", [](FloorScreen& s, ActorEffects&) { s.CreateMapLayerBoard(7); }},
    {"nothing found", [](FloorScreen& s, ActorEffects&) { s.SayNothingFound({4, 1, 0}); }},
    {"projectile", [](FloorScreen&, ActorEffects& e) { e.CreateBullet({1, 1, 0}, {4, 3, 0}, 3); }},
    {"cut and faint", [](FloorScreen&, ActorEffects& e) { e.CreateCut({1, 1, 0}), e.CreateFaint({1, 1, 0}); }},
    {"thunder", [](FloorScreen&, ActorEffects& e) { e.CreateThunder({1, 1, 0}); }},
    {"bursts", [](FloorScreen&, ActorEffects& e) { e.CreateUpPtc({1, 1, 0}, 1), e.CreateDodgePtc({1, 1, 0}, -1); }},
};

size_t Objects() { return engine::Scene::Current().ObjectCount(); }
} // namespace

// The same asks make objects and tweens on a drawn screen and none at all where nothing is drawn.
TEST_F(UiSceneTest, WhereNothingIsDrawnTheRulesWordsCountersBannersAndEffectsAreNotMade) {
    for (const auto& c : kSeenOnly) {
        const size_t before = Objects();
        c.make(*Screen(), *Effects());
        EXPECT_GT(Objects() + engine::Tweens::Instance().RunningCount(), before) << c.ask << " is shown when drawn";
    }
    engine::Loop::Run(3);
    GameScene::ShowNothing(parts);
    const size_t before = Objects();
    for (const auto& c : kSeenOnly) {
        c.make(*Screen(), *Effects());
        EXPECT_EQ(Objects(), before) << c.ask;
        EXPECT_EQ(engine::Tweens::Instance().RunningCount(), 0u) << c.ask;
    }
    // An attack still waits for its projectile's flight, to the hundredth.
    for (const Vec3 to : {Vec3{1, 1, 0}, Vec3{4, 3, 0}, Vec3{9.5f, 0.25f, 0}})
        EXPECT_EQ(Effects()->CreateBullet({1, 1, 0}, to, 3), parts.effect->CreateBullet({1, 1, 0}, to, 3)) << to.x;
}

// The windows a rule opens open as on a drawn screen, for the bot and the replay to answer.
TEST_F(UiSceneTest, WhereNothingIsDrawnTheWindowsARuleOpensStillOpenAndAnswer) {
    GameScene::ShowNothing(parts);
    FloorScreen& screen = *Screen();
    bool determined = false;
    screen.CreateWarning(0, [&] { determined = true; }, [] {});
    ASSERT_EQ(screen.OpenWindows().size(), 1u);
    Warning* warning = screen.OpenWindows().back()->GetComponent<Warning>();
    ASSERT_NE(warning, nullptr);
    warning->Determine();
    EXPECT_TRUE(determined);
    screen.CreateGameOver();
    EXPECT_NE(engine::Scene::Current().FindObjectOfType<GameOver>(false), nullptr);
}
