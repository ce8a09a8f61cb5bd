/*
 * Checks the effects that affix values set off at the start of a floor, at either end of a turn,
 * on a strike, after a spell and on a death. A test writes values by affix id into a Fighter,
 * calls the trigger directly or through ActEnd and ReadyToAct, and then reads counters, hit points
 * and logged effects. Four fighters share the floor, and their tags decide whom a group effect
 * reaches. Spawn marks their turns as ended, so a test that runs the scheduler must mind whose
 * turn is still open.
 */
#include "actors/CombatFixture.h"

#include <functional>
#include <limits>

using combattest::CombatTest;
using combattest::Fighter;

namespace {

class ActorTriggersTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        hero = Spawn("hero", 1, 1, "hero");
        // The order of the two enemies matters to the poison test, whose draw is expected to land
        // on the second one.
        enemy = Spawn("enemy", 3, 3, "enemy");
        other = Spawn("enemy", 5, 3, "other");
        summon = Spawn("summon", 2, 1, "summon");
    }
    Fighter* hero = nullptr;
    Fighter* enemy = nullptr;
    Fighter* other = nullptr;
    Fighter* summon = nullptr;
};

} // namespace

TEST_F(ActorTriggersTest, FloorStartGivesInvisibilityHealDodgeAndMagicCriticalPoints) {
    // Fractions round up to whole points: 1.2 gives 2 points of invisibility, while 0.5 and 0.3
    // give 1 point each. Affix 33 is a share of the maximum instead: 0.25 of 20 hit points lifts
    // 10 to 15.
    hero->Set({{45, 1.2f}, {33, 0.25f}, {23, 0.5f}, {65, 0.3f}});
    hero->hpRate(0.5f);
    hero->BeginningOfTheBattle();
    EXPECT_EQ(hero->invisiblePoint(), 2);
    EXPECT_FLOAT_EQ(hero->GetHP(), 15);
    EXPECT_EQ(hero->dodgePoint(), 1);
    EXPECT_EQ(hero->magicCritPoint(), 1);
    EXPECT_FLOAT_EQ(hero->GetMagicCritChance(), 0.4f);

    // Negative values leave these counters at 0 instead of pushing them below it.
    enemy->Set({{45, -2}, {23, -1}, {65, -1}});
    enemy->BeginningOfTheBattle();
    EXPECT_EQ(enemy->invisiblePoint(), 0);
    EXPECT_EQ(enemy->dodgePoint(), 0);
    EXPECT_EQ(enemy->magicCritPoint(), 0);
}

TEST_F(ActorTriggersTest, EveryThirdEffectsFireOnTheThirdSixthAndNinthEventOnly) {
    struct Case {
        const char* name;
        int affix;
        float value;
        std::function<void(Fighter&)> event;
        // The lambdas capture the fixture, not a fighter, so they follow hero and other when SetUp
        // replaces them in the loop.
        std::function<int()> measure;
        // A pointer to member lets one loop check a different counter in each row.
        int32_t Fighter::*counter;
        int k;
    };
    const Case cases[] = {
        {"dodge at turn end", 47, 1, [](Fighter& f) { f.GetDPEveryThreeRounds(); },
         [this] { return hero->dodgePoint(); }, &Fighter::dodgeCount, 1},
        {"enemies' attack at turn start", 29, 2,
         [](Fighter& f) { f.IncreaseAllFriendlyAttackEveryThreeRounds(); },
         [this] { return other->tempAttack(); }, &Fighter::incAllEnemyATKCount, 2},
        {"enemies' shield at turn start", 30, 1.5f,
         [](Fighter& f) { f.AllFriendlyAddShieldEveryThreeRounds(); },
         [this] { return other->shieldPoint(); }, &Fighter::incAllEnemySPCount, 2},
        {"temporary attack per third hit", 32, 1, [](Fighter& f) { f.IncreaseTempAttackEveryThirdAttack(); },
         [this] { return hero->tempAttack(); }, &Fighter::numberOfAttacks, 1},
    };
    for (const Case& c : cases) {
        // Counters and bonuses have to start from 0 in each row, so the floor and its fighters are
        // rebuilt here.
        SetUp();
        hero->affixes[static_cast<size_t>(c.affix)] = c.value;
        std::vector<int> seen;
        for (int turn = 1; turn <= 9; ++turn) {
            c.event(*hero);
            seen.push_back(c.measure());
        }
        const int k = c.k;
        // In the shield row 1.5 rounds up to 2, so the nine readings are 0 0 2 2 2 4 4 4 6. The
        // counter ends on 9 because it runs on instead of going back to 0 when the effect fires.
        EXPECT_EQ(seen, (std::vector<int>{0, 0, k, k, k, 2 * k, 2 * k, 2 * k, 3 * k})) << c.name;
        EXPECT_EQ(hero->*c.counter, 9) << c.name;
        TearDown();
    }
}

TEST_F(ActorTriggersTest, AnEveryThirdCounterOnlyCountsWhileItsValueIsNotZero) {
    // For affix 47 a negative value counts no more than zero does, unlike affix 29 below, where
    // -1.5 still counts.
    hero->Set({{47, -1}, {29, 0.0f}, {32, 0.0f}});
    hero->GetDPEveryThreeRounds();
    hero->IncreaseAllFriendlyAttackEveryThreeRounds();
    hero->IncreaseTempAttackEveryThirdAttack();
    EXPECT_EQ(hero->dodgeCount, 0);
    EXPECT_EQ(hero->incAllEnemyATKCount, 0);
    EXPECT_EQ(hero->numberOfAttacks, 0);
    // A negative value that rounds up to 0 does not count either; one below -1 lowers the enemies' attack.
    hero->Set({{29, -0.5f}});
    hero->IncreaseAllFriendlyAttackEveryThreeRounds();
    EXPECT_EQ(hero->incAllEnemyATKCount, 0);
    // Rounding up turns -1.5 into -1, which the third call adds to the enemies' attack.
    hero->Set({{29, -1.5f}});
    for (int i = 0; i < 3; ++i)
        hero->IncreaseAllFriendlyAttackEveryThreeRounds();
    EXPECT_EQ(enemy->tempAttack(), -1);
    EXPECT_EQ(hero->tempAttack(), 0) << "the hero is not tagged enemy";

    // A counter at the top of its range wraps to the most negative number and goes on counting from there.
    hero->Set({{32, 1}});
    // The next three values are -2147483648, -2147483647 and -2147483646, and the last is the
    // first one divisible by 3. Plain signed overflow is undefined in C++, so this result depends
    // on the increment wrapping in a defined way.
    hero->numberOfAttacks = std::numeric_limits<int32_t>::max();
    hero->IncreaseTempAttackEveryThirdAttack();
    EXPECT_EQ(hero->numberOfAttacks, std::numeric_limits<int32_t>::min());
    hero->IncreaseTempAttackEveryThirdAttack();
    EXPECT_EQ(hero->tempAttack(), 0);
    hero->IncreaseTempAttackEveryThirdAttack();
    EXPECT_EQ(hero->tempAttack(), 1) << "-2147483646 is a multiple of 3";
}

TEST_F(ActorTriggersTest, TurnStartEffectsReachEveryEnemyIncludingTheCarrier) {
    enemy->Set({{29, 2}});
    for (int i = 0; i < 3; ++i)
        enemy->IncreaseAllFriendlyAttackEveryThreeRounds();
    EXPECT_EQ(enemy->tempAttack(), 2);
    EXPECT_EQ(other->tempAttack(), 2);
    EXPECT_EQ(hero->tempAttack(), 0);
    EXPECT_EQ(summon->tempAttack(), 0);
}

TEST_F(ActorTriggersTest, TurnEndEffectsRunAsTheTurnEnds) {
    hero->Set({{47, 1}, {48, 1.5f}, {50, 3}, {34, 2}});
    hero->hpRate(0.5f);
    summon->hpRate(0.5f);
    summon->Set({{22, 1}});
    hero->atkDebuffer(-4);
    summon->isEndOfTurn = false; // the scheduler hands it the turn next
    // One turn end is enough for the plain effects: the shield gains 1.5 rounded up to 2, and 3
    // hit points on top of 10 make 13. The three-turn counters have just reached 1.
    hero->ActEnd();
    EXPECT_TRUE(hero->isEndOfTurn);
    EXPECT_EQ(hero->atkDebuffer(), 0);
    EXPECT_EQ(hero->dodgeCount, 1);
    EXPECT_EQ(hero->shieldPoint(), 2);
    EXPECT_FLOAT_EQ(hero->GetHP(), 13);
    EXPECT_EQ(hero->summonsRSMCount, 1);
    // These calls bring the three-turn counters to 3, so the dodge point and the summon's heal
    // arrive together.
    hero->ActEnd();
    hero->ActEnd();
    // The carrier's heal of 2, then the summon's own bonus of 1.
    EXPECT_FLOAT_EQ(summon->GetHP(), 13);
    EXPECT_EQ(hero->dodgePoint(), 1);
    EXPECT_EQ(Count("EffectManager.CreateDodgePtc " + At(hero) + " up"), 1u);
}

TEST_F(ActorTriggersTest, HealingSummonsCountsTurnsEvenWithNoSummonOnTheFloor) {
    summon->gameObject->SetActive(false);
    hero->Set({{34, 1}});
    // The third call finds nobody to heal, yet the count goes on to 4.
    for (int i = 0; i < 4; ++i)
        hero->HealingAllSummonEveryThreeRounds();
    EXPECT_EQ(hero->summonsRSMCount, 4);
}

TEST_F(ActorTriggersTest, AFellowEnemysDeathChangesTheSurvivorsWithoutAClamp) {
    other->Set({{26, -1}, {27, 2}});
    other->IncreaseAttackWhenFriendlyDied();
    other->IncreaseMaxHPWhenFriendlyDied();
    EXPECT_EQ(other->tempAttack(), -1);
    EXPECT_EQ(other->tempMaxHP(), 2);
    EXPECT_FLOAT_EQ(other->GetMaxHP(), 22);
    EXPECT_EQ(Count("EffectManager.CreateUpPtc " + At(other) + " down"), 1u);
    EXPECT_EQ(Count("EffectManager.CreateDownPtc " + At(other) + " up"), 1u);
}

TEST_F(ActorTriggersTest, AnEnemysDeathHealsAndGivesAPToItsKiller) {
    // 4 hit points on top of 10 make 14, and 1.5 action points round up to 2. Both points share
    // one logged effect.
    hero->Set({{31, 4}, {52, 1.5f}});
    hero->hpRate(0.5f);
    hero->HealingSelfWhenEnemyDie();
    hero->GetAPWhenEnemyDie();
    EXPECT_FLOAT_EQ(hero->GetHP(), 14);
    EXPECT_EQ(hero->ap(), 2);
    EXPECT_EQ(Count("EffectManager.CreateRsmAP " + At(hero)), 1u);
}

TEST_F(ActorTriggersTest, PoisonOfADeadEnemyPassesToOneRandomEnemy) {
    hero->Set({{63, 0.5f}});
    // With two enemies a draw of 0.6 falls in the upper half and picks the second. Half of 5
    // points is 2.5, which rounds up to 3.
    engine::Random::Inject({0.6f});
    hero->TransferOfPoisonPoint(5);
    EXPECT_EQ(engine::Random::InjectedLeft(), 0u);
    EXPECT_EQ(enemy->poisonPoint(), 0);
    EXPECT_EQ(other->poisonPoint(), 3);

    hero->TransferOfPoisonPoint(0);
    enemy->gameObject->SetActive(false);
    other->gameObject->SetActive(false);
    // This draw has to be left over afterwards; TearDown discards it.
    engine::Random::Inject({0.1f});
    hero->TransferOfPoisonPoint(5);
    EXPECT_EQ(engine::Random::InjectedLeft(), 1u) << "no enemy left: no draw";
}

TEST_F(ActorTriggersTest, ASpellLeavesMagicPoints) {
    hero->Set({{66, 1.2f}});
    // Rounding happens per cast: 1.2 becomes 2 twice, which makes 4, whereas rounding the sum of
    // 2.4 would give 3.
    hero->GetMagicPointAfterMagicAttack();
    hero->GetMagicPointAfterMagicAttack();
    EXPECT_EQ(hero->magicPoint(), 4);
    EXPECT_FLOAT_EQ(hero->GetMagicAttack(), 14);
}

TEST_F(ActorTriggersTest, TurnStartEffectsFireAfterThePoisonTick) {
    enemy->Set({{29, 2}, {30, 1}});
    // Counters at 2 make this turn start the third. The hit points reveal the order: a shield of 1
    // granted first would have absorbed one of the 2 poison points and left 19 instead of 18.
    enemy->incAllEnemyATKCount = 2;
    enemy->incAllEnemySPCount = 2;
    enemy->poisonPoint(2);
    enemy->ap(1);
    enemy->ReadyToAct();
    engine::Loop::Tick(0.3f);
    EXPECT_FLOAT_EQ(enemy->GetHP(), 18) << "poisoned first";
    EXPECT_EQ(other->tempAttack(), 0) << "the every-third effects wait for the poison pause";
    engine::Loop::RunUntilIdle();
    EXPECT_EQ(other->tempAttack(), 2);
    EXPECT_EQ(other->shieldPoint(), 1);
    EXPECT_EQ(enemy->tempAttack(), 2);
    EXPECT_EQ(enemy->shieldPoint(), 1);
    EXPECT_EQ(enemy->starts, 1);
}
