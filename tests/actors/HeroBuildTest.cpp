/*
 * Checks how a hero's build turns into affix values. The fixture gives one hero talents, a studied
 * book and three kinds of soul, and the tests change level, souls and buffs and read the result
 * back through GetAffixValue. Talents and the book come from the player's saved hero data, while
 * souls and buffs are stored in map->mapData, the record of the current run. The four sources are
 * added per affix id, so a test that wants one source alone sets the level to 0 or marks the book
 * as not studied.
 */
#include "actors/CombatFixture.h"

#include "actors/Hero.h"
#include "progression/PlayerDataManager.h"
#include "ui/InfoBoard.h"

namespace {

// A hero with two talents, a studied book (default affix 0, extra affix 2 on two soul conditions) and
// three kinds of soul in the game data.
class HeroBuildTest : public combattest::CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        PlayerDataManager::ResetInstance();
        ConfigManager& c = gm->configManager;
        c.affixInfos.resize(81);
        // Affix 0 is listed twice on purpose: entries with the same id have to add up (1.5 + 0.5 =
        // 2), not replace each other.
        c.heroInfos[0].property.affixs = {{0, 1.5f}, {7, 0.05f}, {0, 0.5f}};
        c.soulInfos = {{0, 0, {0, 1}}, {1, 0, {13, 0.5f}}, {2, 0, {0, 0.25f}}};
        c.bookInfos = {{0, 5, 100, {0, 2}}};
        players = PlayerDataManager::instance();
        players->playerData.heroDatas = {HeroData(0)};
        HeroData& data = players->playerData.heroDatas[0];
        data.level = 4;
        data.studied = true;
        data.bookData.level = 3;
        data.bookData.extraAffix = {2, 0.3f};
        data.bookData.currCondition = {{1, 2}, {2, 1}};
        // The lookup by hero id points into playerData.heroDatas, so replacing that list later in
        // a test would leave this pointer dangling.
        players->heroDatas = {{0, &data}};
        hero = Place<Hero>("hero", 1, 1);
    }
    void TearDown() override {
        // The player data is a singleton, so it is reset here to keep this hero's level and book
        // out of the next test.
        PlayerDataManager::ResetInstance();
        CombatTest::TearDown();
    }
    HeroData& Data() { return players->playerData.heroDatas[0]; }
    PlayerDataManager* players = nullptr;
    Hero* hero = nullptr;
};

} // namespace

TEST_F(HeroBuildTest, TalentsGrowWithTheHerosLevel) {
    Data().studied = false;
    EXPECT_FLOAT_EQ(hero->GetAffixValue(0), 10); // (1.5 + 0.5) x 5
    // A talent is worth its value times level + 1, so level 4 gives 0.05 x 5 = 0.25 and level 0
    // still gives the plain value.
    EXPECT_FLOAT_EQ(hero->GetAffixValue(7), 0.25f);
    Data().level = 0;
    EXPECT_FLOAT_EQ(hero->GetAffixValue(0), 2);
}

TEST_F(HeroBuildTest, TheBookGivesItsAffixByLevelAndItsExtraOnlyWhileTheSoulsAreHeld) {
    Data().level = 0;
    EXPECT_FLOAT_EQ(hero->GetAffixValue(0), 8); // talents 2 + book 2 x 3
    EXPECT_EQ(hero->GetAffixValue(2), 0);
    hero->AddSoul(1, 2);
    EXPECT_EQ(hero->GetAffixValue(2), 0) << "one condition of two";
    hero->AddSoul(2, 1);
    EXPECT_FLOAT_EQ(hero->GetAffixValue(2), 0.3f);
    EXPECT_TRUE(Hero::CheckCondition(Data().bookData.currCondition, hero));
    EXPECT_FALSE(Hero::CheckCondition(Data().bookData.currCondition, nullptr)) << "no hero holds no soul";
    EXPECT_TRUE(Hero::CheckCondition({}, nullptr));
    // Soul 1 drops from 2 to 1 while the condition asks for 2, so the extra affix goes at once:
    // the condition is checked at each query, not remembered.
    hero->ReduceSoul(1, 1);
    EXPECT_EQ(hero->GetAffixValue(2), 0) << "a soul sold below the condition";
    Data().bookData.currCondition.clear();
    EXPECT_FLOAT_EQ(hero->GetAffixValue(2), 0.3f) << "no condition is always met";
    Data().studied = false;
    EXPECT_EQ(hero->GetAffixValue(2), 0);
}

TEST_F(HeroBuildTest, SoulsCountByAmountAndLeaveTheListAtZero) {
    Data().studied = false;
    Data().level = 0;
    hero->AddSoul(1, 1);
    hero->AddSoul(1, 1);
    EXPECT_FLOAT_EQ(hero->GetAffixValue(13), 1);
    ASSERT_EQ(map->mapData.souls.size(), 1u);
    EXPECT_EQ(map->mapData.souls[0].amount, 2);
    hero->ReduceSoul(1, 2);
    EXPECT_TRUE(map->mapData.souls.empty());
    const SoulData fresh = hero->GetSoul(1);
    EXPECT_EQ(fresh.id, 1);
    EXPECT_EQ(fresh.amount, 0);
    EXPECT_TRUE(map->mapData.souls.empty()) << "asking stores nothing";
    // Reducing a soul that is not held must not create an entry with a negative amount.
    hero->ReduceSoul(0, 1);
    EXPECT_TRUE(map->mapData.souls.empty());
    // Selling more than is held empties the entry rather than storing a negative amount.
    hero->AddSoul(0, 1);
    hero->ReduceSoul(0, 3);
    EXPECT_TRUE(map->mapData.souls.empty());
    // Only the talents' 2 is left; a stored amount of -2 would have pulled this down to 0.
    EXPECT_FLOAT_EQ(hero->GetAffixValue(0), 2);
}

TEST_F(HeroBuildTest, BuffsOfOneAffixAddUpInOneEntry) {
    hero->AddBuff({59, 5});
    hero->AddBuff({59, 5});
    ASSERT_EQ(map->mapData.buffs.size(), 1u);
    EXPECT_EQ(map->mapData.buffs[0].id, 59);
    EXPECT_FLOAT_EQ(map->mapData.buffs[0].value, 10);
    EXPECT_FLOAT_EQ(hero->GetHealAmountFromFountainOfLife(), 25);
}

TEST_F(HeroBuildTest, EachQueryEqualsTheSumOfTheFourSourceArrays) {
    hero->AddSoul(0, 3);
    hero->AddSoul(1, 2);
    hero->AddSoul(2, 1);
    hero->AddBuff({0, 0.1f});
    hero->AddBuff({2, 0.7f});
    const auto talents = hero->GetTalentAffixs();
    const auto book = hero->GetBookAffixs();
    const auto souls = hero->GetSoulAffixs();
    const auto buffs = hero->GetBuffAffixs();
    ASSERT_EQ(talents.size(), 81u);
    for (int id = 0; id < 81; ++id) {
        const auto i = static_cast<size_t>(id);
        // The comparison is exact, so GetAffixValue must round as this sum does; adding the floats
        // in another order could differ in the last bit.
        EXPECT_EQ(hero->GetAffixValue(id), talents[i] + book[i] + souls[i] + buffs[i]) << id;
    }
    EXPECT_FLOAT_EQ(book[2], 0.3f);
    // Three of soul 0 at 1 each and one of soul 2 at 0.25.
    EXPECT_FLOAT_EQ(souls[0], 3.25f);
    // Valid ids run from 0 to 80; an id on either side of that range reads as 0 instead of
    // indexing outside the arrays.
    EXPECT_EQ(hero->GetAffixValue(81), 0);
    EXPECT_EQ(hero->GetAffixValue(-1), 0);
}

TEST_F(HeroBuildTest, AKillGivesTheHeroMaxHPForTheRestOfTheRun) {
    Data().studied = false;
    Data().level = 0;
    gm->configManager.heroInfos[0].property.affixs = {{67, 2}};
    hero->hpRate(0.5f);
    const float hp = hero->GetHP();
    hero->IncreaseMaxHPWhenEnemyDie();
    ASSERT_EQ(map->mapData.buffs.size(), 1u);
    EXPECT_EQ(map->mapData.buffs[0].id, 1);
    EXPECT_FLOAT_EQ(map->mapData.buffs[0].value, 2);
    // At a rate of 0.5, 2 more maximum HP add 1 current HP, since the rate is stored and the hit
    // points follow from it.
    EXPECT_FLOAT_EQ(hero->GetHP(), hp + 1) << "hit points grow in proportion";
}
