#include "ui/InputReciver.h"

#include "actors/FightFixture.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/world/Camera.h"
#include "ui/ActorInfoBoard.h"
#include "ui/GameScene.h"

using fighttest::FightTest;

namespace {

// The game screen over a hand-made floor: presses go through the engine's input layer to the board.
class InputReciverTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        engine::Input::Reset();
        engine::Screen::Reset();
        scene = GameScene::Build();
        // The screen's own window and effect managers serve the floor.
        ui = gm->uIManager = scene.uIManager;
        effects = gm->effect = scene.effect;
        ui->Init();
        reciver = scene.boardSurface->GetComponent<InputReciver>();
        hero = PlaceHero(1, 1);
        enemy = PlaceEnemy(2, 1);
    }
    void TearDown() override {
        engine::Input::Reset();
        FightTest::TearDown();
    }
    engine::Vec2 ScreenOf(int x, int y) const {
        return scene.camera->WorldToScreenPoint(map->CellToWorld(x, y) + engine::Vec3{0.5f, 0.5f, 0});
    }
    // A touch on cell (x, y) held for `seconds` of game time.
    void Touch(int x, int y, float seconds = 0.1f) {
        const engine::Vec2 at = ScreenOf(x, y);
        engine::Input::PointerDown(at.x, at.y);
        engine::Loop::Run(seconds);
        engine::Input::PointerUp(at.x, at.y);
    }
    GameScene::Parts scene;
    InputReciver* reciver = nullptr;
    Hero* hero = nullptr;
    Enemy* enemy = nullptr;
};

} // namespace

TEST_F(InputReciverTest, TheFirstTapAfterTheBoardIsMadeRunsNoCommand) {
    HeroTurn(hero, 3);
    Touch(2, 1);
    EXPECT_EQ(enemy->hpRate(), 1);
    EXPECT_TRUE(hero->waitCmd);
    EXPECT_FALSE(reciver->longPress);
    Touch(2, 1);
    EXPECT_FALSE(hero->waitCmd);
    Settle();
    EXPECT_LT(enemy->hpRate(), 1);
}

TEST_F(InputReciverTest, TouchesInAnotherActorsTurnRunNothingButTheReleaseClearsTheFirstFlag) {
    HeroTurn(hero, 3);
    map->currActor = enemy->gameObject;
    Touch(2, 1);
    Touch(2, 1, 0.6f);
    EXPECT_EQ(enemy->hpRate(), 1);
    EXPECT_FALSE(reciver->longPress);
    EXPECT_EQ(ui->CreateActorInfoBoard()->currActor, nullptr);
    map->currActor = hero->gameObject;
    Touch(2, 1);  // the hero's first tap now counts
    Settle();
    EXPECT_LT(enemy->hpRate(), 1);
}

TEST_F(InputReciverTest, AHoldShorterThanHalfASecondIsATap) {
    HeroTurn(hero, 3);
    Touch(5, 5);
    Touch(2, 1, 0.4f);
    Settle();
    EXPECT_LT(enemy->hpRate(), 1);
}

TEST_F(InputReciverTest, AHoldOnAnEnemyShowsItsThreatAreaAndTheReleaseRestoresTheHerosMarks) {
    HeroTurn(hero, 3);
    Touch(5, 5);
    const auto blue = Marked(map->tipTile_Blue), red = Marked(map->tipTile_Red);
    const engine::Vec2 at = ScreenOf(2, 1);
    engine::Input::PointerDown(at.x, at.y);
    engine::Loop::Run(0.6f);
    EXPECT_EQ(ui->CreateActorInfoBoard()->currActor, enemy);
    EXPECT_TRUE(MarkedAt(4, 1));   // two steps: the enemy's walk
    EXPECT_FALSE(MarkedAt(1, 5));  // five steps: out of its reach
    EXPECT_EQ(Marked(map->tipTile_Red), (std::vector<std::string>{"1,3", "2,4", "3,3", "4,2", "5,1"}));  // three steps
    engine::Input::PointerUp(at.x, at.y);
    EXPECT_EQ(Marked(map->tipTile_Blue), blue);
    EXPECT_EQ(Marked(map->tipTile_Red), red);
    EXPECT_EQ(enemy->hpRate(), 1);
    EXPECT_TRUE(hero->waitCmd);
}

TEST_F(InputReciverTest, ReleasingAHoldInSpellModeLeavesTheMode) {
    HeroTurn(hero, 3);
    Touch(5, 5);
    const auto blue = Marked(map->tipTile_Blue);
    hero->ReadyToCastSpell();
    Touch(2, 1, 0.6f);
    EXPECT_EQ(hero->currCMD, CMDType::move);
    EXPECT_EQ(Marked(map->tipTile_Blue), blue);
    EXPECT_EQ(enemy->hpRate(), 1);
}

TEST_F(InputReciverTest, AHoldOnAnEmptyCellShowsNothingAndItsReleaseRunsNothing) {
    HeroTurn(hero, 3);
    Touch(5, 5);
    const auto blue = Marked(map->tipTile_Blue), red = Marked(map->tipTile_Red);
    Touch(2, 2, 0.6f);  // a blue cell: a tap there would walk
    EXPECT_EQ(At(hero), "1,1");
    EXPECT_EQ(Marked(map->tipTile_Blue), blue);
    EXPECT_EQ(Marked(map->tipTile_Red), red);
    EXPECT_FALSE(reciver->longPress);
    Touch(2, 2);
    Settle();
    EXPECT_EQ(At(hero), "2,2");
}

TEST_F(InputReciverTest, ATouchOnTheWallKeepsThePreviousCellForTheRelease) {
    HeroTurn(hero, 3);
    Touch(2, 1);  // the first release; remembers (2, 1)
    Touch(0, 3);  // the wall ring: not a floor cell
    EXPECT_EQ(reciver->startPos, (engine::Vec3Int{2, 1, 0}));
    Settle();
    EXPECT_LT(enemy->hpRate(), 1);
}
