/*
 * Checks how an actor's stats are computed from its base values, its affix values, its health and
 * its clamps. Most tests give a fresh fighter some affixes by id, call one getter and compare the
 * result; two tables run many such cases, one for float stats and one for whole numbers. The last
 * test leaves the fighter aside and checks where enemies and summons get their affix values: from
 * configuration records.
 */
#include "actors/CombatFixture.h"

#include "actors/Enemy.h"
#include "actors/Summon.h"

#include <functional>
#include <limits>

using combattest::CombatTest;
using combattest::Fighter;

namespace {

class ActorStatsTest : public CombatTest {
  protected:
    // The base fixture must be set up first, because Spawn needs its floor. The property then
    // replaces the spawned one and gives the bases the tables rely on, such as move distance 3 and
    // AP limit 3.
    void SetUp() override {
        CombatTest::SetUp();
        actor = Spawn("hero", 2, 2, "actor");
        actor->property = floortest::Property(3, 1, 2, 3);
    }
    Fighter* actor = nullptr;
};

using Prep = std::function<void(Fighter&)>;

// Builds a preparation step that is run later, on the actor of its own case. The values are copied
// into a vector because an initializer_list does not own its elements, and its array would be gone
// when the step runs.
Prep With(std::initializer_list<std::pair<int, float>> affixes, float rate = 1) {
    std::vector<std::pair<int, float>> list(affixes);
    return [list, rate](Fighter& f) {
        for (const auto& [id, v] : list)
            f.affixes[static_cast<size_t>(id)] = v;
        // The health rate is set in each case, with 1 meaning full HP, since several bonuses
        // depend on it.
        f.hpRate(rate);
    };
}

} // namespace

TEST_F(ActorStatsTest, AnActorWithoutAffixesHasItsBaseStatsWithinTheirClamps) {
    Actor plain;
    EXPECT_EQ(plain.GetAffixValue(0), 0);
    EXPECT_EQ(plain.GetAffixValue(80), 0);
    EXPECT_EQ(actor->GetAttack(), 5);
    actor->tempAttack(-3);
    actor->atkDebuffer(-4);
    // The sum 5 - 3 - 4 = -2 is raised to the minimum attack of 1.
    EXPECT_EQ(actor->GetAttack(), 1);
    EXPECT_EQ(actor->GetAPLimit(), 3);
    actor->property.MPLimit = -2;
    EXPECT_EQ(actor->GetAPLimit(), 1);
    EXPECT_FLOAT_EQ(actor->GetCritDamage(), 2);
    EXPECT_EQ(actor->GetAttackLevel(), 1);
    EXPECT_EQ(actor->GetNumberOfSoulsInChest(), 3);
    EXPECT_EQ(actor->GetRangeOfMagicAttack(), 2);
}

TEST_F(ActorStatsTest, FloatStatsFollowTheirFormulasAndClamps) {
    struct Case {
        const char* name;
        Prep prepare;
        // One signature covers getters of Actor, called on the fighter, and lambdas for stats that
        // need arguments.
        std::function<float(Fighter&)> stat;
        float expected;
    };
    // Flat bonuses are added and clamped before the ratio applies: (5 + 3 + 1) * 1.5 = 13.5 for
    // attack, while 5 - 10 is raised to 1 and then doubled to 2. Max HP starts from 20, so (20 +
    // 5) * 0.5 = 12.5. Affix 70 counts for defense only at full health: 1 + 1 + 2 = 4, then 2 once
    // hurt.
    const Case cases[] = {
        {"attack: full-HP bonus", With({{18, 3}, {0, 1}, {75, 0.5f}}), &Actor::GetAttack, 13.5f},
        {"attack: the bonus goes with any damage", With({{18, 3}}, 0.99f), &Actor::GetAttack, 5},
        {"attack: dying below 0.2", With({{24, 4}}, 0.15f), &Actor::GetAttack, 9},
        {"attack: not at 0.2 exactly", With({{24, 4}}, 0.2f), &Actor::GetAttack, 5},
        {"attack: clamp before the ratio", With({{0, -10}, {75, 1}}), &Actor::GetAttack, 2},
        {"max HP", With({{1, 5}, {76, -0.5f}}), &Actor::GetMaxHP, 12.5f},
        {"max HP at least 1", With({{1, -50}}), &Actor::GetMaxHP, 1},
        {"defense while unhurt", With({{70, 2}, {37, 1}}), &Actor::GetDefense, 4},
        {"defense once hurt", With({{70, 2}, {37, 1}}, 0.99f), &Actor::GetDefense, 2},
        {"defense never negative", With({{37, -5}}), &Actor::GetDefense, 0},
        {"critical chance", With({{2, 0.25f}}), &Actor::GetCritChance, 0.25f},
        {"critical chance never negative", With({{2, -1}}), &Actor::GetCritChance, 0},
        {"critical damage floor", With({{3, -5}}), &Actor::GetCritDamage, 0.1f},
        {"magic attack", With({{5, 2}, {73, 0.5f}}), &Actor::GetMagicAttack, 18},
        {"magic attack at least 1", With({{5, -20}}), &Actor::GetMagicAttack, 1},
        {"magic critical chance", With({{15, 0.1f}}), &Actor::GetMagicCritChance, 0.1f},
        {"block amount", With({{13, 1}, {72, 0.5f}}), &Actor::GetBlockAmount, 4.5f},
        {"block amount never negative", With({{13, -3}}), &Actor::GetBlockAmount, 0},
        {"poison", With({{8, 2}, {77, 0.5f}}), &Actor::GetPoisonAttack, 3},
        {"life-steal ratio", With({{17, 0.2f}}), &Actor::GetRatioOfSuckingBlood, 0.3f},
        {"life-steal ratio never negative", With({{17, -1}}), &Actor::GetRatioOfSuckingBlood, 0},
        {"reflection", With({{6, 2}, {78, 1}}), &Actor::GetAmountOfInjuryReflex, 4},
        {"continuous hits", With({{20, 1.5f}}), &Actor::GetNumberOfContinuousAttack, 2.5f},
        {"continuous hits never negative", With({{20, -3}}), &Actor::GetNumberOfContinuousAttack, 0},
        {"fountain heal", With({{59, 5}}), &Actor::GetHealAmountFromFountainOfLife, 20},
        {"fountain heal at least 1", With({{59, -30}}), &Actor::GetHealAmountFromFountainOfLife, 1},
        {"heal amount", With({{22, 2}, {74, 1}}), [](Fighter& f) { return f.IncreaseOfHealAmount(3); }, 10},
        {"heal never negative", With({{22, -9}}), [](Fighter& f) { return f.IncreaseOfHealAmount(3); }, 0},
        {"gold", With({{10, 3}}), [](Fighter& f) { return f.IncreaseOfGold(7); }, 10},
        {"attack from max HP", With({{28, 0.5f}}),
         [](Fighter& f) { return f.IncreaseDamageRatioFromMaxHP(2); }, 12},
        {"summon attack", With({{42, 2}, {71, 0.5f}}), [](Fighter& f) { return f.IncreaseAttackOfSummon(5); },
         10.5f},
        {"summon max HP at least 1", With({{19, -10}}), [](Fighter& f) { return f.IncreaseMaxHPOfSummon(5); },
         1},
        {"spell short of range", With({{39, 0.5f}}),
         [](Fighter& f) { return f.IncreaseMagicAttackAccordingToTheNumberOfEnemies(2, 4, 10); }, 15},
        {"spell with no target", With({{39, 0.5f}}),
         [](Fighter& f) { return f.IncreaseMagicAttackAccordingToTheNumberOfEnemies(0, 4, 10); }, 10},
    };
    for (const Case& c : cases) {
        // A new actor per case keeps affixes from leaking into the next one. The test framework
        // also runs its own SetUp and TearDown around the body, so both must tolerate being called
        // twice in a row.
        SetUp();
        c.prepare(*actor);
        EXPECT_FLOAT_EQ(c.stat(*actor), c.expected) << c.name;
        TearDown();
    }
}

TEST_F(ActorStatsTest, DamageBonusesDependOnTheTargetsHealth) {
    Fighter* target = Spawn("enemy", 4, 4, "target");
    // Affix 14 adds 2 against a target at full HP, affix 16 adds 3 against one strictly below
    // half. At exactly 0.5 neither applies.
    actor->Set({{14, 2}, {16, 3}});
    EXPECT_EQ(actor->IncreaseDamageWhenEnemyFullHP(target), 2);
    EXPECT_EQ(actor->IncreaseDamageWhenEnemyHalfHP(target), 0);
    target->hpRate(0.5f);
    EXPECT_EQ(actor->IncreaseDamageWhenEnemyFullHP(target), 0);
    EXPECT_EQ(actor->IncreaseDamageWhenEnemyHalfHP(target), 0) << "not at half exactly";
    target->hpRate(0.49f);
    EXPECT_EQ(actor->IncreaseDamageWhenEnemyHalfHP(target), 3);
}

TEST_F(ActorStatsTest, WholeNumberStatsRoundUpAndNeverFallBelowOne) {
    struct Case {
        const char* name;
        int affix;
        float value;
        // These getters return int32_t, so the rounding happens inside them and is compared
        // exactly.
        int32_t (Actor::*stat)();
        int32_t expected;
    };
    // The bonus is added first, the sum rounded up, then raised to at least 1: 3 + 1.5 = 4.5 gives
    // 5 souls, and 1 - 1.5 = -0.5 gives 0 and then 1. The last two values do not fit an int32_t,
    // where a plain cast would be undefined, and the expected result is the floor of 1.
    const Case cases[] = {
        {"attack level from 0.2", 56, 0.2f, &Actor::GetAttackLevel, 2},
        {"attack level from -3", 56, -3, &Actor::GetAttackLevel, 1},
        {"attack level from -1.5", 56, -1.5f, &Actor::GetAttackLevel, 1},
        {"defend level", 61, 1.1f, &Actor::GetDefendLevel, 3},
        {"summon level", 68, 0.5f, &Actor::GetSummonLevel, 2},
        {"summon limit", 57, -2, &Actor::GetLimitNumberOfSummons, 1},
        {"souls in a chest", 58, 1.5f, &Actor::GetNumberOfSoulsInChest, 5},
        {"spell targets", 62, -1, &Actor::GetRangeOfMagicAttack, 1},
        {"AP limit", 54, 0.5f, &Actor::GetAPLimit, 4},
        {"AP regained", 60, -5, &Actor::GetAPResume, 1},
        {"move distance", 53, 1.5f, &Actor::GetMoveDistance, 5},
        {"huge bonus overflows to the floor of 1", 56, 3e9f, &Actor::GetAttackLevel, 1},
        {"infinite bonus", 54, std::numeric_limits<float>::infinity(), &Actor::GetAPLimit, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        actor->affixes[static_cast<size_t>(c.affix)] = c.value;
        EXPECT_EQ(std::invoke(c.stat, *actor), c.expected) << c.name;
        TearDown();
    }
}

TEST_F(ActorStatsTest, AttackDistanceIgnoresItsBonusForAttackTypeZero) {
    actor->Set({{55, 2}});
    actor->property.attackDis = 0;
    actor->property.AType = 0;
    // Attack type 0 takes the configured distance as it is: neither the bonus of 2 nor the minimum
    // of 1 applies.
    EXPECT_EQ(actor->GetAttackDistance(), 0) << "configured distance, not clamped";
    actor->property.AType = 1;
    actor->property.attackDis = 2;
    // With another type the bonus counts, 2 + 2 = 4, and the result cannot drop below 1.
    EXPECT_EQ(actor->GetAttackDistance(), 4);
    actor->Set({{55, -5}});
    EXPECT_EQ(actor->GetAttackDistance(), 1);
}

TEST_F(ActorStatsTest, EnemiesSumTheirRecordsAffixesAndSummonsScaleThemByLevel) {
    // The catalogue gets 81 entries, so the valid affix ids run from 0 to 80 and the id 90 in the
    // enemy's record falls outside.
    gm->configManager.affixInfos.resize(81);
    gm->configManager.actorInfos[0].property.affixs = {{0, 2}, {7, 0.25f}, {0, 1.5f}, {90, 4}};
    gm->configManager.summonInfos[0].property.affixs = {{0, 2}, {13, 0.5f}};
    Enemy* enemy = Place<Enemy>("enemy", 6, 6);
    engine::GameObject* obj = engine::Scene::Current().Create("summon", map->elementParent);
    obj->tag = "summon";
    auto* summon = obj->AddComponent<Summon>();
    summon->Init(MapPos(7, 6), 0, 1);
    // An id may appear more than once in a record; its values are summed, 2 + 1.5 = 3.5.
    EXPECT_FLOAT_EQ(enemy->GetAffixValue(0), 3.5f);
    EXPECT_FLOAT_EQ(enemy->GetAffixValue(7), 0.25f);
    EXPECT_EQ(enemy->GetAffixValue(1), 0);
    EXPECT_EQ(enemy->GetAffixValue(90), 0) << "outside the catalogue";
    // The level is changed after Init and still takes effect, so the value is worked out when
    // asked for: 2 * 2 = 4 and 0.5 * 2 = 1.
    summon->level = 2;
    EXPECT_FLOAT_EQ(summon->GetAffixValue(0), 4);
    EXPECT_FLOAT_EQ(summon->GetAffixValue(13), 1);
    // The record is looked up by the current id as well, so switching to an id without a record
    // yields 0 and not the earlier values.
    summon->actorId(5);
    EXPECT_EQ(summon->GetAffixValue(0), 0) << "an unknown record carries nothing";
}
