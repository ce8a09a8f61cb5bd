/*
 * Checks the hero's own state: which values live in the map's run record and outlast a reset, how
 * far it may walk, and how its turn opens on the board. The hero is placed directly and the board
 * built from its template, which has to be set before the board is created.
 */
#include "actors/Hero.h"

#include "actors/Enemy.h"
#include "map/FloorFixture.h"
#include "engine/ui/BeforeDraw.h"
#include "engine/ui/Text.h"
#include "ui/HeroInfoBoard.h"
#include "ui/UITemplates.h"

using floortest::FloorTest;

namespace {

class HeroTest : public FloorTest {
protected:
    void SetUp() override {
        FloorTest::SetUp();
        ui->heroInfoBoardrPfb = UITemplates::HeroInfoBoard;
        hero = Place<Hero>("hero", 1, 1);
        board = ui->CreateHeroInfoBoard();
    }
    Hero* hero = nullptr;
    HeroInfoBoard* board = nullptr;
};

} // namespace

TEST_F(HeroTest, HitPointsShieldAndGoldLiveInTheRunRecord) {
    board->Init(hero);
    hero->gold(30);
    CallLog::Clear();
    // The setter takes a new total, not a change. The record stops at 0, while the counter is
    // still given the raw -5.
    hero->gold(-5);
    EXPECT_EQ(map->mapData.gold, 0);
    EXPECT_EQ(Calls("UIManager.CreateNumberBoard"), (std::vector<std::string>{"UIManager.CreateNumberBoard 0 30 -5"}))
        << "the gold counter runs from the old gold to the value asked for";
    hero->hpRate(0.25f);
    hero->shieldPoint(-2);
    // Gives 6 and not 4, since this setter replaces the value too.
    hero->shieldPoint(6);
    EXPECT_EQ(map->mapData.hpRate, 0.25f);
    EXPECT_EQ(map->mapData.shieldPoint, 6);
    engine::BeforeDraw::Run();
    ASSERT_NE(board->shieldPoint, nullptr);
    EXPECT_TRUE(board->shieldPoint->activeSelf());
    EXPECT_EQ(board->shieldPoint->GetComponentInChildren<engine::Text>(true)->text, "6");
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
    // An inactive enemy no longer counts, so the floor is cleared and the distance rises from 3 to
    // 20.
    engine::Scene::Current().FindWithTag("enemy")->SetActive(false);
    EXPECT_EQ(hero->GetMoveDistance(), 20);
}

TEST_F(HeroTest, ItsTurnShowsItOnItsBoardAndWaitsForACommand) {
    hero->fastModeRes = 1;
    hero->ap(2);
    map->currActor = hero->gameObject;
    hero->ReadyToAct();
    // One short tick is run before the opened turn is checked.
    engine::Loop::Tick(0.01f);
    EXPECT_EQ(board->currActor, hero);
    EXPECT_TRUE(board->gameObject->activeSelf());
    EXPECT_TRUE(hero->waitCmd);
    EXPECT_EQ(hero->currCMD, CMDType::move);
    EXPECT_FALSE(Marked(map->tipTile_Blue).empty());
}
