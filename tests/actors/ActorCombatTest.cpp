/*
 * Checks how one actor's blow on another is worked out, from attack value and affixes to hit
 * points, shield, status points and labels. The random draws are injected in the order the code
 * takes them, so a list of draws stands for one exact run, and a changed order of drawing breaks
 * the expected values. Blows are struck directly through Hit, or through StartAttack with the
 * engine loop run until idle, which adds the lunge, repeated hits and the counterattack. Fighters
 * start with 20 hit points, from which the expected values are counted down. Effects, sounds and
 * labels are read back from the call log.
 */
#include "actors/CombatFixture.h"
#include "core/PPKey.h"
#include "engine/Prefs.h"
#include "engine/Tweens.h"

#include "engine/Loop.h"

#include <functional>
#include <limits>

using combattest::CombatTest;
using combattest::Fighter;

namespace {

// Draws of a plain hit: damage fluctuation, critical, block, life steal; none of them succeeds.
const std::vector<float> kMiss = {0.5f, 0.9f, 0.9f, 0.9f};

// Puts the two fighters on neighbouring cells, (2, 2) and (3, 2), so either can reach the other at
// attack distance 1. The pointers belong to the latest SetUp; a test that calls it again has to
// use the new ones.
class ActorCombatTest : public CombatTest {
  protected:
    // The base set-up comes first because Spawn needs what it prepares. Both pointers are assigned
    // anew here, which is what lets the table tests call SetUp again for a fresh pair.
    void SetUp() override {
        CombatTest::SetUp();
        striker = Spawn("hero", 2, 2, "striker");
        target = Spawn("enemy", 3, 2, "target");
    }
    Fighter* striker = nullptr;
    Fighter* target = nullptr;
};

} // namespace

// Every row strikes one blow on a fresh target and compares what is left of its 20 hit points and
// its shield. A plain attack of 5 leaves 15, so the other rows show how far one affix or point
// moves that result.
TEST_F(ActorCombatTest, HitPipelineTurnsAttackIntoDamage) {
    struct Case {
        const char* name;
        // May be empty, for rows that need no preparation; the loop tests it before calling, since
        // calling an empty std::function throws.
        std::function<void(Fighter& s, Fighter& t)> setup;
        float attack;
        std::vector<float> draws;
        // Expected values after the hit, not the damage: hp 13 means that 7 was taken from 20.
        float hp, shield;
    };
    // The fractional row shows the rounding: 2.5 less a shield of 1 is 1.5, which costs 2 hit
    // points. The invisibility row has 3 points and a draw of 0.29 that still makes a critical.
    const Case cases[] = {
        {"plain", {}, 5, kMiss, 15, 0},
        {"attack level 2 from 0.2",
         [](Fighter& s, Fighter&) {
             // 0.2 already counts as a whole extra level, so the attack is doubled: 5 x 2 = 10,
             // leaving 10.
             s.Set({{56, 0.2f}});
         },
         5, kMiss, 10, 0},
        {"disposable attack", [](Fighter& s, Fighter&) { s.disposableAttack(3); }, 5, kMiss, 12, 0},
        {"attack from own max HP",
         [](Fighter& s, Fighter&) {
             // Half of the striker's own maximum of 20 is added to the attack: 5 + 10 = 15,
             // leaving 5.
             s.Set({{28, 0.5f}});
         },
         5, kMiss, 5, 0},
        {"at least 1", {}, 0, kMiss, 19, 0},
        {"flat damage",
         [](Fighter& s, Fighter&) {
             s.Set({{4, 2}});
         },
         5, kMiss, 13, 0},
        {"unhurt target: flat then ratio",
         [](Fighter& s, Fighter&) {
             // The order matters here: (5 + 2) x 1.5 = 10.5 rounds up to 11 and leaves 9. With the
             // ratio first it would be 5 x 1.5 + 2 = 9.5, rounded to 10.
             s.Set({{14, 2}, {80, 0.5f}});
         },
         5, kMiss, 9, 0},
        {"target below half",
         [](Fighter& s, Fighter& t) {
             // The target stands at 5 hit points, so affix 16 applies and affix 14, meant for an
             // unhurt target, must not: 1 + 3 = 4 leaves 1. If both applied, the hit of 9 would
             // kill.
             s.Set({{14, 5}, {16, 3}});
             t.hpRate(0.25f);
         },
         1, kMiss, 1, 0},
        {"fluctuation",
         [](Fighter& s, Fighter&) {
             // The first draw is 0.5 in the plain row too, where it changes nothing; with this
             // affix the same draw raises the 5 to 7.
             s.Set({{46, 0.5f}});
         },
         5, kMiss, 13, 0},
        {"critical",
         [](Fighter& s, Fighter&) {
             // A draw of 0.4 is below the chance of 0.5, so the hit doubles to 10.
             s.Set({{2, 0.5f}});
         },
         5,
         {0.5f, 0.4f, 0.9f, 0.9f},
         10,
         0},
        {"critical missed",
         [](Fighter& s, Fighter&) {
             // A draw equal to the chance misses: a critical needs a draw strictly below it. The
             // stun test further down has the opposite rule for equality.
             s.Set({{2, 0.5f}});
         },
         5,
         {0.5f, 0.5f, 0.9f, 0.9f},
         15,
         0},
        {"critical multiplier floor",
         [](Fighter& s, Fighter&) {
             // A chance of 1 makes even the draw of 0.9 a critical. The -5 would turn the usual
             // doubling into a negative multiplier; the hit must neither heal nor vanish, and ends
             // at the minimum of 1.
             s.Set({{2, 1}, {3, -5}});
         },
         5, kMiss, 19, 0},
        {"critical from invisibility",
         [](Fighter& s, Fighter&) { s.invisiblePoint(3); },
         5,
         {0.5f, 0.29f, 0.9f, 0.9f},
         10,
         0},
        {"broken points", [](Fighter&, Fighter& t) { t.brokenPoint(4); }, 5, kMiss, 11, 0},
        {"block",
         [](Fighter&, Fighter& t) {
             // The third draw decides the block: 0.3 is below 0.5, and the hit of 10 comes down to
             // 4.
             t.Set({{7, 0.5f}, {13, 1}, {72, 1}});
         },
         10,
         {0.5f, 0.9f, 0.3f, 0.9f},
         16,
         0},
        {"block missed",
         [](Fighter&, Fighter& t) {
             // As with the critical, a draw equal to the chance fails, so the whole 10 gets
             // through.
             t.Set({{7, 0.5f}, {13, 1}});
         },
         10,
         {0.5f, 0.9f, 0.5f, 0.9f},
         10,
         0},
        {"block leaves nothing",
         [](Fighter&, Fighter& t) {
             // The minimum of 1 does not hold against a block, which may take the whole hit away
             // and leave the target at 20.
             t.Set({{7, 1}, {13, 8}});
         },
         5,
         {0.5f, 0.9f, 0.3f, 0.9f},
         20,
         0},
        {"defense", [](Fighter&, Fighter& t) { t.defense(3); }, 5, kMiss, 18, 0},
        {"shield smaller than the hit", [](Fighter&, Fighter& t) { t.shieldPoint(5); }, 12, kMiss, 13, 0},
        {"shield larger than the hit", [](Fighter&, Fighter& t) { t.shieldPoint(5); }, 3, kMiss, 20, 2},
        {"fraction rounds up", [](Fighter&, Fighter& t) { t.shieldPoint(1); }, 2.5f, kMiss, 18, 0},
    };
    for (const Case& c : cases) {
        // The test framework has already run SetUp once and will run TearDown once more after the
        // body, so the rows nest their own pairs inside that one. The fixture has to bear being
        // set up twice in a row.
        SetUp();
        if (c.setup) c.setup(*striker, *target);
        Hit(striker, target, c.attack, c.draws);
        EXPECT_FLOAT_EQ(target->GetHP(), c.hp) << c.name;
        EXPECT_EQ(target->shieldPoint(), c.shield) << c.name;
        TearDown();
    }
}

// The critical chance of 1 turns the 0.9 in kMiss into a critical. Both points must be down to 0
// after the blow, invisibility wholly and not by one as when resting or walking.
TEST_F(ActorCombatTest, StrikingSpendsDisposableAttackAndInvisibilityAndLabelsACritical) {
    striker->Set({{2, 1}});
    striker->disposableAttack(4);
    striker->invisiblePoint(2);
    Hit(striker, target, 1, kMiss);
    EXPECT_EQ(striker->disposableAttack(), 0);
    EXPECT_EQ(striker->invisiblePoint(), 0);
    EXPECT_EQ(Count(StatusLabel(0, striker, "#FFA500")), 1u);
    EXPECT_FLOAT_EQ(target->GetHP(), 10); // (1 + 4) x 2
}

TEST_F(ActorCombatTest, DodgedHitsDoNothingButStillCountTowardTheThirdHitBonus) {
    // The 1.5 shows up as 2 points of temporary attack on the third strike, rounded up.
    striker->Set({{32, 1.5f}});
    striker->disposableAttack(3);
    striker->invisiblePoint(1);
    target->dodgePoint(2);
    // No draws are handed in, because a dodge is settled before any chance is tested. Each of the
    // two hits uses up one dodge point, while the striker keeps its disposable attack and
    // invisibility for a blow that lands.
    Hit(striker, target, 5, {});
    Hit(striker, target, 5, {});
    EXPECT_FLOAT_EQ(target->GetHP(), 20);
    EXPECT_EQ(target->dodgePoint(), 0);
    EXPECT_EQ(Count(StatusLabel(12, target, "#7CFFBE")), 2u);
    EXPECT_EQ(striker->disposableAttack(), 3);
    EXPECT_EQ(striker->invisiblePoint(), 1);
    EXPECT_EQ(striker->numberOfAttacks, 2);
    EXPECT_EQ(striker->tempAttack(), 0);

    // With the dodge points gone this hit lands for 5 + 3 = 8, leaving 12. The bonus of 2 earned
    // by this third strike is not part of its own damage.
    Hit(striker, target, 5, kMiss);
    EXPECT_EQ(striker->numberOfAttacks, 3);
    EXPECT_EQ(striker->tempAttack(), 2);
    EXPECT_FLOAT_EQ(target->GetHP(), 12);
}

TEST_F(ActorCombatTest, AHitLeftWithNoDamageStillPoisonsBreaksStealsStunsAndReflects) {
    // The striker takes no part in the blow here. It is the hero whose gold is at stake while one
    // enemy strikes another.
    Fighter* hero = striker;
    hero->gold(10);
    Fighter* thief = Spawn("enemy", 4, 4, "thief");
    // Affix 41 is the stun chance, met exactly by the fifth draw of 0.5, and affix 43 the gold to
    // take.
    thief->Set({{8, 1.5f}, {77, 1}, {40, 0.2f}, {36, 2}, {41, 0.5f}, {43, 3}});
    thief->shieldPoint(1);
    target->defense(10);
    // Defense 10 swallows the attack of 5 entirely, so whatever else happens to the target cannot
    // come from lost hit points. Affix 25 gives AP on injury and is set to prove that no injury
    // was counted.
    target->Set({{25, 1}, {6, 2}, {78, 0.5f}});
    // fluctuation, critical, block, life steal, stun, the reflection's fluctuation
    Hit(thief, target, 5, {0.5f, 0.9f, 0.9f, 0.9f, 0.5f, 0.5f});
    EXPECT_FLOAT_EQ(target->GetHP(), 20);
    EXPECT_EQ(target->ap(), 0) << "no injury, so no AP from being injured";
    EXPECT_EQ(target->poisonPoint(), 3);
    EXPECT_EQ(target->brokenPoint(), 1);
    EXPECT_EQ(target->tempAttack(), -2);
    EXPECT_EQ(thief->tempAttack(), 2);
    EXPECT_EQ(target->faintPoint(), 1);
    // The gold goes from 10 to 7 although the hero was not the one struck.
    EXPECT_EQ(hero->gold(), 7);
    EXPECT_EQ(Count(StatusLabel(11, thief, "#C7CAFF")), 1u);
    // Reflection of 2 x 1.5 = 3: the thief's shield takes 1, its hit points 2.
    EXPECT_EQ(thief->shieldPoint(), 0);
    EXPECT_FLOAT_EQ(thief->GetHP(), 18);
}

// A draw equal to the chance stuns, while 0.51 against 0.5 does not. The amount is the chance
// rounded up: 0.5 gives 1 point and 1.5 gives 2. A negative chance gets no fifth draw in its row.
TEST_F(ActorCombatTest, StunNeedsADrawAtMostItsChance) {
    struct Case {
        float chance;
        std::vector<float> draws;
        int faint;
    };
    const Case cases[] = {{0.5f, {0.5f, 0.9f, 0.9f, 0.9f, 0.5f}, 1},
                          {0.5f, {0.5f, 0.9f, 0.9f, 0.9f, 0.51f}, 0},
                          {1.5f, {0.5f, 0.9f, 0.9f, 0.9f, 1.0f}, 2},
                          {-1, kMiss, 0}};
    for (const Case& c : cases) {
        SetUp();
        striker->Set({{41, c.chance}});
        Hit(striker, target, 1, c.draws);
        EXPECT_EQ(target->faintPoint(), c.faint) << c.chance;
        TearDown();
    }
}

// The roles are reversed, with the enemy striking the hero. The 2.1 rounds up to 3, so 5 gold
// leaves 2 and 2 gold leaves 0 instead of going negative; with nothing to take there is no label
// either.
TEST_F(ActorCombatTest, GoldTheftTakesAtMostWhatTheHeroHolds) {
    struct Case {
        int gold;
        int left;
        size_t labels;
    };
    for (const Case& c : {Case{2, 0, 1}, Case{0, 0, 0}, Case{5, 2, 1}}) {
        SetUp();
        striker->gold(c.gold);
        target->Set({{43, 2.1f}});
        Hit(target, striker, 1, kMiss);
        EXPECT_EQ(striker->gold(), c.left) << c.gold;
        EXPECT_EQ(Count(StatusLabel(11, target, "#C7CAFF")), c.labels) << c.gold;
        TearDown();
    }
}

// The struck actor keeps whatever was not handed out, so rounding loss stays with it: with two
// others it takes 10 - 4 = 6, with three 10 - 3 = 7, and with nobody to share with the full 10.
TEST_F(ActorCombatTest, SharingSpreadsAHitOverTheOtherEnemies) {
    struct Case {
        int others;
        float eachHP, targetHP;
    };
    // 0.5 of 10 is 5: two others take 2 each (1 is lost to rounding down), three take 1 each.
    for (const Case& c : {Case{0, 20, 10}, Case{2, 18, 14}, Case{3, 19, 13}}) {
        SetUp();
        target->Set({{51, 0.5f}});
        std::vector<Fighter*> others;
        for (int i = 0; i < c.others; ++i)
            others.push_back(Spawn("enemy", 5 + i, 5, "other"));
        Hit(striker, target, 10, kMiss);
        EXPECT_FLOAT_EQ(target->GetHP(), c.targetHP) << c.others;
        for (Fighter* other : others)
            EXPECT_FLOAT_EQ(other->GetHP(), c.eachHP) << c.others;
        TearDown();
    }
}

TEST_F(ActorCombatTest, SharedSharesRoundedUpPastAFractionalHitLeaveTheStruckActorUnhurt) {
    // 3.5 against defense 3 leaves 0.5; 0.4 of it rounds up to a share of 1 for the one other enemy.
    target->Set({{51, 0.4f}, {25, 1}, {69, 1}});
    target->defense(3);
    Fighter* other = Spawn("enemy", 5, 5, "other");
    // Taking the share of 1 from the remaining 0.5 gives a negative hit. That must not heal the
    // target or set off affixes 25 and 69, which would show as AP gained or attack lowered.
    Hit(striker, target, 3.5f, kMiss);
    EXPECT_FLOAT_EQ(other->GetHP(), 19);
    EXPECT_FLOAT_EQ(target->GetHP(), 20);
    EXPECT_EQ(target->ap(), 0) << "a hit that does nothing is no injury";
    EXPECT_EQ(target->atkDebuffer(), 0);
}

TEST_F(ActorCombatTest, AKillSplashesTheExcessDamageOnEveryRemainingEnemy) {
    striker->Set({{38, 0.5f}});
    // 16 x 0.75 gives the target exactly 12 hit points, so the hit of 30 has 18 to spare.
    target->property.maxHP = 16;
    target->hpRate(0.75f);
    Fighter* a = Spawn("enemy", 5, 5, "a");
    Fighter* b = Spawn("enemy", 6, 5, "b");
    Hit(striker, target, 30, kMiss);
    EXPECT_EQ(target->deaths, 1);
    EXPECT_FLOAT_EQ(a->GetHP(), 11); // ceil((30 - 12) x 0.5) = 9
    EXPECT_FLOAT_EQ(b->GetHP(), 11);

    // This enemy comes after the splash and still has its full 20, so a hit of 5 cannot kill it.
    Fighter* c = Spawn("enemy", 7, 5, "c");
    Hit(striker, c, 5, kMiss);
    EXPECT_FLOAT_EQ(a->GetHP(), 11) << "no kill, no splash";

    // A kill by a fraction short of the last hit point (rounded up) has no excess to splash.
    striker->Set({{38, 3}});
    c->property.maxHP = 16;
    c->hpRate(0.75f);
    a->shieldPoint(0);
    // 11.5 rounds up to 12 and kills, but the excess counted from the unrounded hit is 11.5 - 12 =
    // -0.5. Tripled by the affix it would be -1.5, which must neither heal the bystander nor turn
    // into shield.
    Hit(striker, c, 11.5f, kMiss);
    EXPECT_EQ(c->deaths, 1);
    EXPECT_FLOAT_EQ(a->GetHP(), 11);
    EXPECT_EQ(a->shieldPoint(), 0);
}

TEST_F(ActorCombatTest, LifeStealHealsAShareOfTheDamageDealt) {
    struct Case {
        float draw;
        int defense;
        float hp;
    };
    // The first row steals: a hit of 6 gives 3 back, from 10 to 13. In the second the draw of 0.5
    // fails. In the third the draw of 0 would succeed, but defense 10 leaves no damage to take a
    // share of.
    for (const Case& c : {Case{0.4f, 0, 13}, Case{0.5f, 0, 10}, Case{0.0f, 10, 10}}) {
        SetUp();
        striker->Set({{9, 0.5f}, {17, 0.4f}});
        striker->hpRate(0.5f);
        target->defense(c.defense);
        Hit(striker, target, 6, {0.5f, 0.9f, 0.9f, c.draw});
        EXPECT_FLOAT_EQ(striker->GetHP(), c.hp) << c.draw << " " << c.defense;
        TearDown();
    }
}

TEST_F(ActorCombatTest, HealingAddsBonusesAndTurnsOverhealIntoShield) {
    struct Case {
        std::initializer_list<std::pair<int, float>> affixes;
        float rate, heal, hp;
        int shield;
        const char* label;
    };
    // Flat bonus before ratio: (5 + 2) x 1.5 = 10.5 heals 11, from 5 to 16. Healing 8 at 15 hit
    // points fills 5 and turns 3 into shield, but the label shows the full 8. Without affix 21 the
    // surplus is lost, and a heal brought below zero by -10 costs neither hit points nor shield.
    const Case cases[] = {
        {{{21, 1}}, 1, 5, 20, 5, "+5"},
        {{{21, 1}}, 0.75f, 8, 20, 3, "+8"},
        {{}, 1, 5, 20, 0, "+5"},
        {{{22, 2}, {74, 0.5f}}, 0.25f, 5, 16, 0, "+11"},
        {{{21, 0.5f}, {22, -10}}, 1, 5, 20, 0, nullptr},
    };
    for (const Case& c : cases) {
        SetUp();
        striker->Set(c.affixes);
        striker->hpRate(c.rate);
        // Setting up may have logged calls of its own; clearing here makes the counts below belong
        // to this heal.
        CallLog::Clear();
        striker->ResumeHP(c.heal);
        EXPECT_FLOAT_EQ(striker->GetHP(), std::min(c.hp, 20.0f)) << c.heal;
        EXPECT_EQ(striker->shieldPoint(), c.shield) << c.heal;
        if (c.label) {
            EXPECT_EQ(
                Count("UIManager.CreateLabel \"" + std::string(c.label) + "\" " + At(striker) + " #28FF28 1"),
                1u);
        }
        // Outside the label condition on purpose: the particles and the sound come even when the
        // heal amounts to nothing.
        EXPECT_EQ(Count("EffectManager.CreateRsmPtc " + At(striker)), 1u);
        EXPECT_EQ(Count("SoundManager.PlayEffect SoundEffects/resumeHP.mp3 1"), 1u);
        TearDown();
    }
}

TEST_F(ActorCombatTest, DeathComesThroughTheHitPointWriterOnce) {
    target->shieldPoint(0);
    // 25 is more than the 20 there are. Hit points stop at 0 while the label shows the full 25.
    target->Injured(25);
    EXPECT_EQ(target->hpRate(), 0);
    EXPECT_EQ(target->deaths, 1);
    EXPECT_EQ(Count("UIManager.CreateLabel \"-25\" " + At(target) + " white 1"), 1u);
    target->shieldPoint(3);
    // Emptied after the shield is set, so an empty log at the end proves that the three calls on
    // the dead actor showed and played nothing.
    CallLog::Clear();
    target->Injured(5);
    target->reduceHP(5);
    target->CalculateHP(0);
    EXPECT_EQ(target->shieldPoint(), 3) << "a dead actor's shield is not spent";
    EXPECT_EQ(target->deaths, 1);
    EXPECT_TRUE(CallLog::Entries().empty());

    Fighter* other = Spawn("enemy", 6, 6, "other");
    // Infinity must still end in a rate of exactly 0 and one death, not in an undefined number.
    other->Injured(std::numeric_limits<float>::infinity());
    EXPECT_EQ(other->hpRate(), 0) << "an endless hit kills";
    EXPECT_EQ(other->deaths, 1);

    // The argument is a signed change, not a new value: -3 goes from 20 to 17, and +10 then stops
    // at the maximum.
    striker->CalculateHP(-3);
    EXPECT_FLOAT_EQ(striker->GetHP(), 17);
    striker->CalculateHP(10);
    EXPECT_EQ(striker->hpRate(), 1) << "never above the maximum";
    EXPECT_EQ(striker->deaths, 0);
}

TEST_F(ActorCombatTest, InjuryFiresItsTriggersAndLosingHPWithoutInjuryOnlyLowersAttack) {
    // The loss of 6 feeds all three: half of it, 3, becomes disposable attack, half lowers the
    // attack by 3, and 1.2 AP rounds up to 2.
    target->Set({{35, 0.5f}, {25, 1.2f}, {69, 0.5f}});
    target->Injured(6);
    EXPECT_EQ(target->disposableAttack(), 3);
    EXPECT_EQ(target->ap(), 2);
    EXPECT_EQ(target->atkDebuffer(), -3);
    EXPECT_FLOAT_EQ(target->GetHP(), 14);
    EXPECT_EQ(Count("EffectManager.CreateUpPtc " + At(target) + " down"), 1u);

    striker->Set({{35, 0.5f}, {25, 1.2f}, {69, 0.5f}});
    striker->shieldPoint(2);
    // The shield takes 2 of the 6, and the lowered attack is counted from the 4 that reach the hit
    // points: 4 x 0.5 = 2. The same affixes give no disposable attack or AP on this path.
    striker->reduceHP(6);
    EXPECT_EQ(striker->shieldPoint(), 0);
    EXPECT_FLOAT_EQ(striker->GetHP(), 16);
    EXPECT_EQ(striker->atkDebuffer(), -2);
    EXPECT_EQ(striker->disposableAttack(), 0);
    EXPECT_EQ(striker->ap(), 0);
}

TEST_F(ActorCombatTest, ContinuousAttacksStrikeOneTwoOrFourTimesAtHalvingStrength) {
    struct Case {
        float chance, extra, roll;
        int hits;
        float hp;
    };
    // Attack 8 halves from hit to hit: 8 + 4 = 12 leaves 8, and 8 + 4 + 2 + 1 = 15 leaves 5. In
    // the second row the roll equals the chance and fails, so one hit is struck.
    const Case cases[] = {
        {0, 0, 0.0f, 1, 12}, {0.5f, 0, 0.5f, 1, 12}, {1, 0, 0.99f, 2, 8}, {1, 1.5f, 0.99f, 4, 5}};
    for (const Case& c : cases) {
        SetUp();
        striker->property.attack = 8;
        striker->Set({{12, c.chance}, {20, c.extra}});
        striker->ap(3);
        // One roll decides about the repeated attack before the first hit; after it come four
        // draws for each hit and one for the counterattack.
        std::vector<float> draws{c.roll};
        for (int i = 0; i < c.hits; ++i)
            draws.insert(draws.end(), kMiss.begin(), kMiss.end());
        draws.push_back(0.5f); // the counterattack test
        engine::Random::Inject(draws);
        striker->StartAttack(target);
        engine::Loop::RunUntilIdle();
        // Nothing left over shows that exactly the expected number of hits took their draws.
        // However many there were, the sequence costs one AP.
        EXPECT_EQ(engine::Random::InjectedLeft(), 0u) << c.hits;
        EXPECT_FLOAT_EQ(target->GetHP(), c.hp) << c.hits;
        EXPECT_EQ(Count(StatusLabel(3, striker, "#2EC1FF")), c.hits > 1 ? 1u : 0u);
        EXPECT_EQ(striker->ap(), 2);
        EXPECT_EQ(striker->starts, 1) << "the striker acts again once the sequence is over";
        TearDown();
    }
}

TEST_F(ActorCombatTest, TheAttackSequenceStopsWhenTheTargetDies) {
    striker->property.attack = 30;
    striker->Set({{12, 1}, {20, 1}});
    striker->ap(3);
    target->Set({{11, 1}});
    // Draws for a single hit, though the affixes allow more: the first blow of 30 already kills.
    // The last draw of 0 would grant a counterattack if the target were alive.
    std::vector<float> draws{0.0f};
    draws.insert(draws.end(), kMiss.begin(), kMiss.end());
    draws.push_back(0.0f);
    engine::Random::Inject(draws);
    striker->StartAttack(target);
    engine::Loop::RunUntilIdle();
    EXPECT_EQ(engine::Random::InjectedLeft(), 0u);
    EXPECT_EQ(target->deaths, 1);
    EXPECT_FLOAT_EQ(striker->GetHP(), 20) << "a dead target does not strike back";
}

TEST_F(ActorCombatTest, ACounterattackStrikesBackOnceAtOneAndThreeQuartersStrength) {
    // The striker could counterattack too. No draw is provided for that, and none may be taken, or
    // two actors with this affix could go on striking each other.
    striker->Set({{11, 1}});
    striker->ap(3);
    target->property.attack = 4;
    target->Set({{11, 1}, {56, 1}});
    target->disposableAttack(2);
    std::vector<float> draws{0.9f};
    draws.insert(draws.end(), kMiss.begin(), kMiss.end());
    draws.push_back(0.5f);
    draws.insert(draws.end(), kMiss.begin(), kMiss.end());
    engine::Random::Inject(draws);
    striker->StartAttack(target);
    engine::Loop::RunUntilIdle();
    EXPECT_EQ(engine::Random::InjectedLeft(), 0u);
    // 4 x 1.75 = 7 at attack level 2 is 14, plus 2 disposable.
    EXPECT_FLOAT_EQ(striker->GetHP(), 4);
    EXPECT_EQ(target->disposableAttack(), 0);
    EXPECT_EQ(Count(StatusLabel(1, target, "cyan")), 1u);
    EXPECT_EQ(striker->starts, 1);
}

TEST_F(ActorCombatTest, RangedAttacksShootAndFastModeSkipsProjectilesAndHitEffects) {
    for (int fast : {0, 1}) {
        SetUp();
        striker->fastModeRes = fast;
        striker->property.AType = 1;
        striker->property.attackDis = 3;
        striker->property.AEType = 1;
        striker->Set({{2, 1}});
        striker->ap(3);
        // In order: no repeated attack, no fluctuation, a critical, no block, no life steal, no
        // counterattack. The critical gives a label to look for and takes 10.
        engine::Random::Inject({0.9f, 0.5f, 0.0f, 0.9f, 0.9f, 0.9f});
        striker->StartAttack(target);
        engine::Loop::RunUntilIdle();
        // Shot from where the lunge has taken the striker, at the target, with the striker's hit kind.
        EXPECT_EQ(Calls("EffectManager.CreateBullet").size(), fast ? 0u : 1u) << fast;
        if (!fast) { EXPECT_TRUE(Calls("EffectManager.CreateBullet")[0].ends_with(" " + At(target) + " 1")); }
        EXPECT_EQ(Count("EffectManager.CreateTap " + At(target)), fast ? 0u : 1u) << fast;
        EXPECT_EQ(Count(StatusLabel(0, striker, "#FFA500")), 1u) << "labels show in fast mode too";
        EXPECT_FLOAT_EQ(target->GetHP(), 10) << fast;
        TearDown();
    }
}

TEST_F(ActorCombatTest, TheLungeMovesAFifthOfACellTowardTheTargetAndBack) {
    const engine::Vec3 start = striker->gameObject->transform.localPosition;
    striker->DisplayAttackAnim(target->gameObject->Position(), 0.12f);
    // One tick of the whole outward time stops the lunge at its farthest point, 0.2 along x and
    // nothing along y, as the target is straight to the right.
    engine::Loop::Tick(0.12f);
    const engine::Vec3 out = striker->gameObject->transform.localPosition;
    EXPECT_NEAR(out.x - start.x, 0.2f, 1e-4f);
    EXPECT_NEAR(out.y - start.y, 0.0f, 1e-4f);
    engine::Loop::RunUntilIdle();
    EXPECT_EQ(striker->gameObject->transform.localPosition, start);
    striker->DisplayAttackAnim(target->gameObject->Position(), 0);
    engine::Loop::RunUntilIdle();
    EXPECT_EQ(striker->gameObject->transform.localPosition, start) << "a lunge of no duration comes back too";
}

TEST_F(ActorCombatTest, DefendingAddsDefensePerLevelThenEndsTheTurn) {
    Place("summon", 8, 6, "next"); // takes the turn once the defender ends its own
    striker->Set({{61, 1}, {37, 1}, {70, 1}});
    striker->ap(3);
    striker->invisiblePoint(2);
    striker->StartDefend();
    EXPECT_EQ(striker->invisiblePoint(), 0);
    EXPECT_EQ(Count(StatusLabel(13, striker, "white")), 1u);
    EXPECT_EQ(striker->defense(), 6); // level 2 x (1 + 1 + 1 while unhurt)
    // Defense is there at once, but the cost and the end of the turn wait half a second: nothing
    // at 0.49, both done at 0.51.
    engine::Loop::Tick(0.49f);
    EXPECT_EQ(striker->ap(), 3);
    engine::Loop::Tick(0.02f);
    EXPECT_EQ(striker->ap(), 1);
    EXPECT_TRUE(striker->isEndOfTurn);
}

TEST_F(ActorCombatTest, RestingEndsTheTurnWithoutSpendingAP) {
    Place("summon", 8, 6, "next");
    striker->Set({{49, 1.5f}});
    striker->ap(2);
    // Cleared beforehand so that the true at the end can have come from resting alone.
    striker->isEndOfTurn = false;
    striker->invisiblePoint(2);
    striker->Rest();
    EXPECT_EQ(Count(StatusLabel(4, striker, "white")), 1u);
    EXPECT_EQ(striker->invisiblePoint(), 1);
    EXPECT_EQ(striker->disposableAttack(), 2);
    EXPECT_EQ(striker->ap(), 2);
    EXPECT_TRUE(striker->isEndOfTurn);
}

TEST_F(ActorCombatTest, AnAttackerKilledByTheCounterattackStopsActing) {
    striker->ap(3);
    // Leaves the striker 2 hit points, far fewer than the counterattack takes. Its own hit of 5
    // lands first, hence the target's 15.
    striker->hpRate(0.1f);
    target->property.attack = 10;
    target->Set({{11, 1}});
    std::vector<float> draws{0.9f};
    draws.insert(draws.end(), kMiss.begin(), kMiss.end());
    draws.push_back(0.0f);
    draws.insert(draws.end(), kMiss.begin(), kMiss.end());
    engine::Random::Inject(draws);
    striker->StartAttack(target);
    engine::Loop::RunUntilIdle();
    EXPECT_EQ(engine::Random::InjectedLeft(), 0u);
    EXPECT_EQ(striker->deaths, 1);
    EXPECT_EQ(striker->starts, 0) << "a dead attacker does not act again";
    EXPECT_FLOAT_EQ(target->GetHP(), 15);
}

// With less motion the attacker holds its place through the lunge's time, which stays the same.
TEST_F(ActorCombatTest, ReducedMotionKeepsTheAttackerInPlaceForTheSameTime) {
    for (bool reduced : {false, true}) {
        engine::Prefs::SetInt(PPKey::reducedMotion, reduced ? 1 : 0);
        const engine::Vec3 start = striker->gameObject->transform.localPosition;
        striker->DisplayAttackAnim(target->WorldPosition(), 0.2f);
        // Just the outward part is run. The threshold of 0.1 is half of the full lunge, so it
        // tells moving from standing still without depending on the exact end point.
        engine::Loop::Run(0.2f);
        const float moved = striker->gameObject->transform.localPosition.x - start.x;
        EXPECT_EQ(moved > 0.1f, !reduced) << reduced;
        EXPECT_GT(engine::Tweens::Instance().RunningCount(), 0u) << reduced;  // the return is still under way
        engine::Loop::Run(0.25f);
        EXPECT_EQ(engine::Tweens::Instance().RunningCount(), 0u) << reduced;
        EXPECT_EQ(striker->gameObject->transform.localPosition.x, start.x) << reduced;
    }
}
