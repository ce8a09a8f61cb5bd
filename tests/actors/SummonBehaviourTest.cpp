#include "actors/FightFixture.h"

using fighttest::FightTest;

namespace {

class SummonBehaviourTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        hero = PlaceHero(1, 1);
    }
    Hero* hero = nullptr;
};

} // namespace

TEST_F(SummonBehaviourTest, StatsGrowThroughTheHerosSummonAffixesAndDoubleAtLevelTwo) {
    HeroAffix(42, 2);
    HeroAffix(71, 0.5f);
    HeroAffix(19, 4);
    // Level 2 doubles after rounding: 7 × 1.5 = 10.5 becomes 11 and then 22, whereas doubling
    // first would give 21.
    struct Case {
        int32_t level, attack, maxHP;
    } cases[] = {{1, 11, 36}, {2, 22, 72}};  // ceil(7 × 1.5), ceil(24 × 1.5)
    HeroAffix(79, 0.5f);
    for (const Case& c : cases) {
        Summon* summon = PlaceSummon(4, 4, 0, c.level);
        EXPECT_EQ(summon->GetActorPropertyInfo().attack, c.attack) << c.level;
        EXPECT_EQ(summon->GetActorPropertyInfo().maxHP, c.maxHP) << c.level;
        summon->BeAttacked();
    }
}

TEST_F(SummonBehaviourTest, ASummonMadeInTheHerosTurnActsInTheSameRoundAndTargetsInvisibleEnemies) {
    Enemy* enemy = PlaceEnemy(5, 2);
    enemy->invisiblePoint(3);
    map->currActor = hero->gameObject;
    // With a single AP the summoning uses up the turn, so the round moves on without a further
    // command.
    hero->ap(1);
    hero->StartToAct();
    hero->ReadyToSummonMonsters();
    hero->RunCMD({4, 2, 0});
    Settle();  // the hero's AP is spent, the enemy has none, the summon strikes the enemy beside it
    engine::GameObject* summon = map->GetElement(4, 2);
    ASSERT_NE(summon, nullptr);
    EXPECT_EQ(summon->tag, "summon");
    EXPECT_LT(enemy->hpRate(), 1);
}

TEST_F(SummonBehaviourTest, ASummonKilledInItsOwnTurnPassesTheTurnOn) {
    Summon* summon = PlaceSummon(9, 4);
    summon->poisonPoint(200);
    // The hero counts as having acted, so the turn can come back to it only through a new round.
    hero->isEndOfTurn = true;
    map->currActor = summon->gameObject;
    summon->ReadyToAct();
    Settle();
    EXPECT_FALSE(summon->gameObject->activeSelf());
    EXPECT_EQ(map->GetElement(9, 4), nullptr);
    EXPECT_EQ(map->currActor, hero->gameObject);
}

TEST_F(SummonBehaviourTest, OnlyALevelTwoSummonWearsTheCrownAlsoWhenItsBodyIsReused) {
    Summon* crowned = PlaceSummon(4, 4, 0, 2);
    ASSERT_NE(crowned->crown, nullptr);
    EXPECT_TRUE(crowned->crown->activeSelf());
    EXPECT_EQ(crowned->crown->GetComponent<engine::SpriteRenderer>()->address, "UI/crown.png");
    crowned->BeAttacked();
    Summon* plain = PlaceSummon(4, 4, 0, 1);
    EXPECT_EQ(plain, crowned);  // the same pooled body
    EXPECT_FALSE(plain->crown->activeSelf());
    int crowns = 0;  // made once for the body, beside its friend mark
    for (const engine::GameObject* child : plain->gameObject->children()) crowns += child->name == "crown";
    EXPECT_EQ(crowns, 1);
}

// Friends and foes stand on marks of their own colour and shape, under their bodies: the hero and a summon on
// the smooth ring, an enemy on the spiked one.
TEST_F(SummonBehaviourTest, FriendsAndFoesStandOnMarksOfTheirOwnShape) {
    const struct {
        Actor* actor;
        const char* mark;
    } cases[] = {{hero, "Tiles/team_friend.png"}, {PlaceSummon(4, 4, 0, 1), "Tiles/team_friend.png"},
                 {PlaceEnemy(6, 2), "Tiles/team_foe.png"}};
    for (const auto& c : cases) {
        const engine::GameObject* mark = c.actor->gameObject->Find("teamMark");
        ASSERT_NE(mark, nullptr) << c.mark;
        EXPECT_TRUE(mark->activeInHierarchy());
        const auto* sprite = mark->GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(sprite->address, c.mark);
        EXPECT_LT(sprite->sortingOrder, c.actor->sprite->sortingOrder) << "under the body";
    }
}
