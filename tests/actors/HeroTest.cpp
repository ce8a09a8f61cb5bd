#include "actors/Hero.h"

#include "actors/Enemy.h"
#include "map/FloorFixture.h"
#include "ui/HeroInfoBoard.h"

using floortest::FloorTest;

namespace {

class HeroTest : public FloorTest {
protected:
    void SetUp() override {
        FloorTest::SetUp();
        hero = Place<Hero>("hero", 1, 1);
        board = ui->CreateHeroInfoBoard();
    }
    Hero* hero = nullptr;
    HeroInfoBoard* board = nullptr;
};

} // namespace

TEST_F(HeroTest, HitPointsShieldAndGoldLiveInTheRunRecord) {
    hero->gold(30);
    hero->gold(-5);
    EXPECT_EQ(map->mapData.gold, 0);
    ASSERT_EQ(board->goldChanges.size(), 2u);
    EXPECT_EQ(board->goldChanges[1].origin, 30) << "the board hears the change before it is stored";
    EXPECT_EQ(board->goldChanges[1].target, -5);
    hero->hpRate(0.25f);
    hero->shieldPoint(-2);
    hero->shieldPoint(6);
    EXPECT_EQ(map->mapData.hpRate, 0.25f);
    EXPECT_EQ(map->mapData.shieldPoint, 6);
    EXPECT_EQ(board->CountOf("UpdateShieldPoint", hero), 2);
    hero->ResetProperties();
    hero->Init(MapPos(1, 1), 0);
    EXPECT_EQ(hero->hpRate(), 0.25f) << "a new floor's hero keeps them";
    EXPECT_EQ(hero->shieldPoint(), 6);
    map->mapData.gold = 12;
    EXPECT_EQ(hero->gold(), 12);
}

TEST_F(HeroTest, AClearedFloorLetsTheHeroWalkFar) {
    Place<Enemy>("enemy", 6, 3);
    EXPECT_EQ(hero->GetMoveDistance(), 3);
    engine::Scene::Current().FindWithTag("enemy")->SetActive(false);
    EXPECT_EQ(hero->GetMoveDistance(), 20);
}

TEST_F(HeroTest, ItsTurnShowsItOnItsBoardAndWaitsForACommand) {
    hero->fastModeRes = 1;
    hero->ap(2);
    map->currActor = hero->gameObject;
    hero->ReadyToAct();
    EXPECT_EQ(board->currActor, hero);
    EXPECT_TRUE(board->shown);
    EXPECT_TRUE(hero->waitCmd);
    EXPECT_EQ(hero->currCMD, CMDType::move);
    EXPECT_FALSE(Marked(map->tipTile_Blue).empty());
}
