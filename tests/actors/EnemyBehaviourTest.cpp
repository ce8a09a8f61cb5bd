#include "actors/FightFixture.h"
#include "ui/HeroInfoBoard.h"

using fighttest::FightTest;

namespace {

class EnemyBehaviourTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        hero = PlaceHero(1, 1);
    }
    // Only `actor` has its turn left in this round; it starts with `ap` action points.
    void TurnOf(Actor* actor, int32_t ap) {
        for (const char* tag : {"hero", "enemy", "summon"})
            for (engine::GameObject* obj : engine::Scene::Current().FindGameObjectsWithTag(tag))
                obj->GetComponent<Actor>()->isEndOfTurn = true;
        actor->isEndOfTurn = false;
        actor->ap(ap);
        map->currActor = actor->gameObject;
        actor->ReadyToAct();
    }
    Hero* hero = nullptr;
};

} // namespace

TEST_F(EnemyBehaviourTest, BaseStatsScaleWithTheDifficultyInSinglePrecision) {
    struct Case {
        Difficulty difficulty;
        int32_t attack, maxHP, scaledAttack, scaledMaxHP;
        float getAttack;
    } cases[] = {
        {Difficulty::Normal, 10, 100, 7, 70, 7},
        {Difficulty::Hard, 10, 100, 10, 100, 10},
        {Difficulty::veryHard, 10, 100, 13, 130, 13},  // 1.3 × 10 would floor to 12 in double precision
        {Difficulty::Normal, 1, 100, 0, 70, 1},        // floored to 0, lifted to 1
    };
    Enemy* enemy = PlaceEnemy(5, 3);
    for (const Case& c : cases) {
        gm->configManager.actorInfos[0].property.attack = c.attack;
        gm->configManager.actorInfos[0].property.maxHP = c.maxHP;
        map->mapData.difficulty = static_cast<int32_t>(c.difficulty);
        EXPECT_EQ(enemy->GetActorPropertyInfo().attack, c.scaledAttack);
        EXPECT_EQ(enemy->GetActorPropertyInfo().maxHP, c.scaledMaxHP);
        EXPECT_EQ(enemy->GetAttack(), c.getAttack);
    }
}

TEST_F(EnemyBehaviourTest, ARampedTierGrowsFromItsFirstFloorToTheRecordOnItsTenth) {
    struct Case {
        std::vector<float> ramp;
        int32_t level;
        Difficulty difficulty;
        int32_t attack, maxHP;
    } cases[] = {
        {{}, 0, Difficulty::Hard, 10, 100},               // no ramp: the record on every floor
        {{0.5f}, 0, Difficulty::Hard, 5, 50},             // the tier's first floor
        {{0.5f}, 3, Difficulty::Hard, 6, 66},             // a third of the way: 0.5 + 0.5 × 3/9
        {{0.5f}, 9, Difficulty::Hard, 10, 100},           // the tenth floor (the boss's) has the record
        {{0.5f}, 10, Difficulty::Hard, 10, 100},          // a tier without an entry stays whole
        {{1, 0.4f}, 10, Difficulty::Hard, 4, 40},         // each tier has its own share
        {{0.5f}, 0, Difficulty::Normal, 3, 35},           // times the difficulty: 0.7 × 0.5, floored
        {{0.5f}, 0, Difficulty::veryHard, 6, 65},         // 1.3 × 0.5
    };
    Enemy* enemy = PlaceEnemy(5, 3);
    gm->configManager.actorInfos[0].property.attack = 10;
    gm->configManager.actorInfos[0].property.maxHP = 100;
    for (const Case& c : cases) {
        gm->configManager.enemyRamp = c.ramp;
        map->mapData.level = c.level;
        map->mapData.difficulty = static_cast<int32_t>(c.difficulty);
        EXPECT_EQ(enemy->GetActorPropertyInfo().attack, c.attack) << "floor " << c.level;
        EXPECT_EQ(enemy->GetActorPropertyInfo().maxHP, c.maxHP) << "floor " << c.level;
    }
}

TEST_F(EnemyBehaviourTest, AnInvisibleHeroIsIgnoredForAVisibleSummonAndAloneItLetsTheEnemyRest) {
    Enemy* enemy = PlaceEnemy(5, 3);
    hero->ChangePos(MapPos(4, 3));
    hero->invisiblePoint(1);
    Summon* summon = PlaceSummon(5, 6);
    TurnOf(enemy, 1);
    Settle();
    EXPECT_EQ(At(enemy), "5,5");  // walked toward the summon, past the hero beside it
    EXPECT_EQ(hero->hpRate(), 1);

    summon->BeAttacked();
    CallLog::Clear();
    TurnOf(enemy, 1);
    Settle();
    EXPECT_EQ(At(enemy), "5,5");
    EXPECT_EQ(Count("UIManager.CreateLabel actor[4]"), 1);  // rested
}

TEST_F(EnemyBehaviourTest, TheOpponentWithTheShorterWalkIsChosenAndTheWalkIsCutToTheMoveDistance) {
    struct Case {
        MapPos heroAt, summonAt;
        int32_t ap;
        std::string endsAt;
        bool heroStruck, summonStruck;
    } cases[] = {
        {{4, 3}, {8, 6}, 1, "8,5", false, false},  // summon: 2 steps and its cell, hero: 3 steps and its cell
        {{4, 3}, {8, 6}, 2, "8,5", false, true},   // the walk, then the strike
        {{8, 1}, {12, 3}, 2, "8,2", true, false},  // hero: 1 step and its cell, summon: 3 steps and its cell
        {{3, 3}, {14, 6}, 1, "6,3", false, false}, // toward the hero: 4 steps, cut to 2
    };
    for (const Case& c : cases) {
        map->mapData.hpRate = 1;
        hero->ChangePos(c.heroAt);
        Summon* summon = PlaceSummon(c.summonAt.x, c.summonAt.y);
        Enemy* enemy = PlaceEnemy(8, 3);
        TurnOf(enemy, c.ap);
        Settle();
        EXPECT_EQ(At(enemy), c.endsAt) << c.endsAt;
        EXPECT_EQ(hero->hpRate() < 1, c.heroStruck) << c.endsAt;
        EXPECT_EQ(summon->hpRate() < 1, c.summonStruck) << c.endsAt;
        enemy->Recover();
        summon->BeAttacked();
    }
}

TEST_F(EnemyBehaviourTest, AnEnemyStrikesBelowZeroAPAndCarriesTheDeficitIntoTheNextRound) {
    EnemyAffix(0, 56, 1);  // attack level 2
    Enemy* enemy = PlaceEnemy(2, 1);
    TurnOf(enemy, 1);
    Settle();  // strikes, ends its turn on -1, and the next round begins with the hero
    const float struck = hero->hpRate();
    EXPECT_LT(struck, 1);
    EXPECT_EQ(enemy->ap(), 0);  // -1 plus the round's 1
    EXPECT_TRUE(hero->waitCmd);
    hero->Rest();
    Settle();  // no AP: the enemy's turn ends at once
    EXPECT_EQ(hero->hpRate(), struck);
    EXPECT_EQ(enemy->ap(), 1);
}

TEST_F(EnemyBehaviourTest, AKillPaysGoldByTheEnemysKindPlusTheHerosBonus) {
    struct Case {
        int32_t enemyId;  // 0 normal, 2 elite, 3 boss
        float bonus, roll;
        int32_t gold;
    } cases[] = {
        {3, 0, 0.01f, 99}, {3, 0, 1, 102}, {3, 0, 0, 98}, {3, 10, 0.75f, 111}, {2, 0, 0.25f, 49}, {0, 0, 0.5f, 20},
    };
    for (const Case& c : cases) {
        map->mapData.gold = 0;
        map->mapData.buffs = {{10, c.bonus}};
        Enemy* enemy = PlaceEnemy(9, 4, c.enemyId);
        engine::Random::Inject({c.roll});
        enemy->reduceHP(1000);
        EXPECT_EQ(hero->gold(), c.gold) << c.enemyId << " " << c.roll;
        EXPECT_EQ(map->GetElement(9, 4), nullptr);
    }
    // The hero's board runs the gold counter from the old gold to the new.
    EXPECT_EQ(Calls("UIManager.CreateNumberBoard").back(), "UIManager.CreateNumberBoard 0 0 20");
    // Gold at the top of its range stays there instead of overflowing.
    map->mapData.gold = INT32_MAX - 5;
    hero->gold(INT32_MAX - 5);
    Enemy* rich = PlaceEnemy(9, 4, 3);
    rich->reduceHP(1000);
    EXPECT_EQ(hero->gold(), INT32_MAX);
}

TEST_F(EnemyBehaviourTest, AKillBySummonRewardsTheHeroAndSetsOffTheKillAndFriendlyDeathTriggers) {
    HeroAffix(52, 1);      // 1 AP per kill
    EnemyAffix(1, 26, 2);  // survivors of kind 1 gain 2 temporary attack
    Enemy* victim = PlaceEnemy(6, 3);
    Enemy* survivor = PlaceEnemy(12, 5, 1);
    victim->reduceHP(99);
    Summon* summon = PlaceSummon(5, 3);
    hero->ap(1);
    TurnOf(summon, 1);
    Settle();
    EXPECT_FALSE(victim->gameObject->activeSelf());
    EXPECT_EQ(engine::Scene::Current().FindGameObjectsWithTag("enemy").size(), 1u);
    EXPECT_GE(hero->gold(), 19);
    EXPECT_EQ(survivor->tempAttack(), 2);
    EXPECT_EQ(Count("EffectManager.CreateRsmAP"), 1);
}

TEST_F(EnemyBehaviourTest, AnEnemyKilledInItsOwnTurnPassesTheTurnOn) {
    Enemy* enemy = PlaceEnemy(9, 4);
    enemy->poisonPoint(200);
    TurnOf(enemy, 2);
    Settle();
    EXPECT_FALSE(enemy->gameObject->activeSelf());
    EXPECT_EQ(map->currActor, hero->gameObject);
    EXPECT_TRUE(hero->waitCmd);
}

TEST_F(EnemyBehaviourTest, ABlowThatFellsTheHeroRaisesItOnAResurrectionPointOrEndsTheRun) {
    for (int32_t points : {1, 0}) {
        map->mapData.hpRate = 0.1f;  // 2 HP of 20 against a blow of 5
        map->mapData.resurrectionPoint = points;
        Enemy* enemy = PlaceEnemy(2, 1);
        CallLog::Clear();
        hero->waitCmd = false;
        TurnOf(enemy, 1);
        Settle();
        EXPECT_EQ(map->mapData.resurrectionPoint, 0) << points;
        EXPECT_EQ(Count("UIManager.CreateGameOver"), points == 1 ? 0 : 1) << points;
        if (points == 1) {
            // It stands up at full HP and the round goes on to its own turn.
            EXPECT_EQ(hero->hpRate(), 1);
            EXPECT_EQ(Count("UIManager.CreateLabel actor[8]"), 1);
            EXPECT_EQ(map->currActor, hero->gameObject);
            EXPECT_TRUE(hero->waitCmd);
        } else {
            EXPECT_EQ(hero->hpRate(), 0);
            EXPECT_FALSE(hero->waitCmd);  // a fallen hero is asked for nothing
        }
        enemy->Recover();
    }
}
