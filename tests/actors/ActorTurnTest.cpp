/*
 * Follows one enemy's turn from ReadyToAct to its end by advancing the engine loop in small,
 * chosen steps. As the turn starts, defence lapses; then poison ticks, a lack of action points
 * ends the turn, a faint uses it up, or the actor acts, which `starts` counts. When the enemy's
 * turn ends, the scheduler hands over to the hero, so the hero's own count shows whether the turn
 * was passed on.
 */
#include "actors/Actor.h"

#include "map/FloorFixture.h"

using floortest::FloorTest;
using floortest::ScriptedActor;

namespace {

// One enemy whose turn is examined, and a hero that takes the turn after it and waits there.
class ActorTurnTest : public FloorTest {
protected:
    void SetUp() override {
        FloorTest::SetUp();
        hero = Place("hero", 1, 1);
        hero->mode = ScriptedActor::Mode::wait;
        // With fast mode on and action points in hand, the hero starts within a frame of receiving
        // the turn and does not end it by itself.
        hero->fastModeRes = 1;
        hero->ap(3);
        enemy = Place("enemy", 5, 3);
        enemy->mode = ScriptedActor::Mode::wait;
        enemy->fastModeRes = 1;
        enemy->ap(2);
    }
    // The map is told whose turn it is before the actor starts, as if the scheduler had chosen it.
    void StartEnemyTurn() {
        map->currActor = enemy->gameObject;
        enemy->ReadyToAct();
    }
    ScriptedActor* hero = nullptr;
    ScriptedActor* enemy = nullptr;
};

} // namespace

TEST_F(ActorTurnTest, ATurnWaitsAQuarterSecondUnlessFastModeIsOn) {
    enemy->fastModeRes = 0;
    StartEnemyTurn();
    // The two steps bracket the delay: 0.2 s is too early, 0.26 s is past it.
    engine::Loop::Tick(0.2f);
    EXPECT_EQ(enemy->starts, 0);
    engine::Loop::Tick(0.06f);
    EXPECT_EQ(enemy->starts, 1);
    enemy->fastModeRes = 1;
    enemy->isEndOfTurn = false;
    StartEnemyTurn();
    EXPECT_EQ(enemy->starts, 1) << "not inside the work that handed the turn over";
    engine::Loop::Tick(0.01f);
    EXPECT_EQ(enemy->starts, 2) << "fast mode acts on the next frame";
}

TEST_F(ActorTurnTest, DefenceLapsesWhenTheTurnStarts) {
    enemy->defense(2);
    StartEnemyTurn();
    EXPECT_EQ(enemy->defense(), 0);
}

// The tick deals as much damage as there are points, then takes one point away, so 3 becomes 2.
// The pause that follows is over between 0.7 and 0.76 s after the tick, although fast mode is on.
TEST_F(ActorTurnTest, PoisonTicksThroughTheShieldAndPausesEvenInFastMode) {
    enemy->poisonPoint(3);
    enemy->shieldPoint(2);
    StartEnemyTurn();
    engine::Loop::Tick(0.01f);
    EXPECT_EQ(Calls("EffectManager."), (std::vector<std::string>{"EffectManager.CreatePoisonPtc 5,3,0"}));
    EXPECT_EQ(enemy->shieldPoint(), 0);
    EXPECT_FLOAT_EQ(enemy->hpRate(), 19.0f / 20.0f) << "3 points: 2 taken by the shield, 1 by hit points";
    EXPECT_EQ(enemy->poisonPoint(), 2);
    engine::Loop::Tick(0.7f);
    EXPECT_EQ(enemy->starts, 0);
    engine::Loop::Tick(0.06f);
    EXPECT_EQ(enemy->starts, 1);
}

TEST_F(ActorTurnTest, NoActionPointsEndsTheTurnAfterThePoisonTick) {
    enemy->ap(0);
    enemy->poisonPoint(1);
    StartEnemyTurn();
    EXPECT_FALSE(enemy->isEndOfTurn);
    // Long enough for the poison pause and the hero's start on the frame after.
    engine::Loop::Run(0.8f);
    EXPECT_TRUE(enemy->isEndOfTurn);
    EXPECT_EQ(enemy->starts, 0);
    EXPECT_EQ(hero->starts, 1) << "the turn passed on";
    EXPECT_EQ(map->currActor, hero->gameObject);
}

TEST_F(ActorTurnTest, TheEndOfATurnLiftsTheAttackReduction) {
    enemy->atkDebuffer(-3);
    StartEnemyTurn();
    enemy->ActEnd();
    EXPECT_TRUE(enemy->isEndOfTurn);
    EXPECT_EQ(enemy->atkDebuffer(), 0);
}

// Each point swallows a turn: the enemy loses its turns in rounds one and two, with the hero
// acting in between, and starts for the first time in round three.
TEST_F(ActorTurnTest, FaintCostsOneWholeTurnPerPoint) {
    enemy->faintPoint(2);
    enemy->ap(3);
    StartEnemyTurn();
    engine::Loop::Tick(0.01f);
    EXPECT_EQ(Calls("EffectManager.").back(), "EffectManager.CreateFaint 5,3,0");
    engine::Loop::Run(0.9f);
    EXPECT_EQ(enemy->faintPoint(), 2) << "the faint pause lasts a second, fast mode or not";
    engine::Loop::Run(0.2f);
    EXPECT_EQ(enemy->faintPoint(), 1);
    EXPECT_EQ(hero->starts, 1) << "the lost turn passed on";
    hero->ActEnd();
    engine::Loop::Tick(0.01f);
    EXPECT_EQ(hero->starts, 2) << "a new round starts with the hero";
    hero->ActEnd();
    engine::Loop::Tick(0.01f);
    EXPECT_EQ(Calls("EffectManager.").back(), "EffectManager.CreateFaint 5,3,0");
    engine::Loop::Run(1.1f);
    EXPECT_EQ(enemy->faintPoint(), 0);
    EXPECT_EQ(hero->starts, 3);
    EXPECT_EQ(enemy->starts, 0);
    hero->ActEnd();
    engine::Loop::Tick(0.01f);
    EXPECT_EQ(enemy->starts, 1) << "acts again on its third turn";
}

// The check for action points comes before the faint, so the turn is over after one frame instead
// of a second and the point is not spent.
TEST_F(ActorTurnTest, AFaintedActorWithoutActionPointsKeepsItsFaint) {
    enemy->faintPoint(1);
    enemy->ap(0);
    StartEnemyTurn();
    engine::Loop::Tick(0.01f);
    EXPECT_TRUE(enemy->isEndOfTurn);
    EXPECT_EQ(enemy->faintPoint(), 1);
}

TEST_F(ActorTurnTest, AnActorKilledByPoisonNeitherActsNorEndsItsTurn) {
    enemy->poisonPoint(50);
    StartEnemyTurn();
    engine::Loop::Tick(0.01f);
    EXPECT_EQ(enemy->hpRate(), 0.0f);
    // Draining all pending work shows that no late start or hand-over was left queued.
    engine::Loop::RunUntilIdle();
    EXPECT_EQ(enemy->starts, 0);
    EXPECT_FALSE(enemy->isEndOfTurn);
    EXPECT_EQ(hero->starts, 0);
}
