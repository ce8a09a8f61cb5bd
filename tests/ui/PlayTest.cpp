#include "UiSceneFixture.h"

#include "actors/Hero.h"
#include "engine/ui/BeforeDraw.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Tilemap.h"
#include "map/MapManager.h"
#include "ui/ActorInfoBoard.h"
#include "ui/HeroInfoBoard.h"
#include "ui/Warning.h"

#include <cmath>
#include <string>

using engine::Vec2;

// A run played with the pointer alone, as a player with a mouse would: taps on the board and on the
// hero board's buttons, through the same input routing as the window's.
class PlayTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        map = parts.game->map;
        map->StartNewGame(0, Difficulty::Normal);
        engine::Loop::Run(2);
    }
    Hero* TurnHero() const {
        return map->currActor && map->currActor->tag == "hero" ? map->currActor->GetComponent<Hero>() : nullptr;
    }
    void TapScreen(Vec2 px) {
        engine::Input::PointerDown(px.x, px.y);
        engine::Input::PointerUp(px.x, px.y);
    }
    void TapCell(int x, int y) { TapScreen(engine::Camera::main()->WorldToScreenPoint({x + 0.5f, y + 0.5f, 0})); }
    void TapWidget(engine::GameObject* g) {
        TapScreen(engine::Canvas::CanvasToScreen(engine::RectTransform::Of(g)->CanvasRect().center()));
    }
    // Plays on until it is the hero's turn again (or gives up after a minute of game time).
    bool UntilHeroTurn() {
        for (int i = 0; i < 3600 && !(TurnHero() && TurnHero()->waitCmd); ++i) engine::Loop::Tick(1.0f / 60);
        return TurnHero() != nullptr;
    }
    MapManager* map = nullptr;
};

TEST_F(PlayTest, TheMouseMovesTheHeroAndTheButtonsAndKeysEndItsTurnsThroughSeveralRounds) {
    ASSERT_TRUE(UntilHeroTurn());
    Hero* hero = TurnHero();
    // A cell of the blue move range, away from the hero.
    engine::Vec3Int target{-1, -1, 0};
    map->tipTilemapMap->ForEachCell([&](engine::Vec3Int c, const engine::Tilemap::Cell& cell) {
        if (cell.tile == &map->tipTile_Blue && !map->mapElments[c.x][c.y] && target.x < 0) target = c;
    });
    ASSERT_GE(target.x, 0);
    TapCell(target.x, target.y);
    engine::Loop::Run(2);
    EXPECT_EQ(hero->gameObject->Position(), (engine::Vec3{float(target.x), float(target.y), 0}));

    HeroInfoBoard* board = ui->CreateHeroInfoBoard();
    engine::GameObject* rest = board->gameObject->Find("rest");
    ASSERT_NE(rest, nullptr);
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(UntilHeroTurn()) << round;
        const int before = map->mapData.level;
        // The button, then the desktop shortcuts: R rests, 2 defends.
        if (round == 0) TapWidget(rest);
        else engine::Input::KeyDown(round == 1 ? 'r' : '2');
        engine::Loop::Tick(1.0f / 60);
        EXPECT_FALSE(TurnHero() && TurnHero()->waitCmd) << "the rest ended the hero's turn";
        ASSERT_TRUE(UntilHeroTurn()) << round;
        EXPECT_EQ(map->mapData.level, before);
    }
    int rests = 0;
    for (const auto& e : CallLog::Entries()) rests += e.rfind("UIManager.CreateLabel actor[4]", 0) == 0;
    EXPECT_GE(rests, 2);  // the hero's two, and any enemy's
}

// The hero board tells the floor, the run's gold and whose turn it is, and the spell and summon buttons their
// hit-point cost, the very number the commands take.
TEST_F(PlayTest, TheHeroBoardShowsTheFloorTheGoldTheTurnAndTheCommandsCost) {
    ASSERT_TRUE(UntilHeroTurn());
    Hero* hero = TurnHero();
    HeroInfoBoard* board = ui->CreateHeroInfoBoard();
    EXPECT_EQ(board->floorTt->text, "Floor 1");
    hero->gold(37);
    engine::BeforeDraw::Run();
    EXPECT_EQ(board->goldTt->text, "37");
    EXPECT_FALSE(board->enemyTurnTt->gameObject->activeSelf());
    const int cost = static_cast<int>(std::ceil(hero->GetMaxHP() * 0.1f));
    EXPECT_EQ(board->spellCostTt->text, std::to_string(cost));
    EXPECT_EQ(board->summonCostTt->text, std::to_string(cost));
    // The cost is what the spell takes.
    const float before = hero->GetMaxHP() * hero->hpRate();
    hero->ReadyToCastSpell();
    ASSERT_EQ(hero->currCMD, CMDType::skill);
    engine::GameObject* enemy = engine::Scene::Current().FindWithTag("enemy");
    ASSERT_NE(enemy, nullptr);
    hero->RunCMD({static_cast<int>(enemy->Position().x), static_cast<int>(enemy->Position().y), 0});
    EXPECT_FLOAT_EQ(before - hero->GetMaxHP() * hero->hpRate(), static_cast<float>(cost));
    engine::Loop::RunUntilIdle(5);
    if (TurnHero()) hero->Rest();
    engine::Loop::Tick(1.0f / 60);
    engine::Loop::Tick(1.0f / 60);
    EXPECT_TRUE(board->enemyTurnTt->gameObject->activeSelf());
    EXPECT_EQ(board->enemyTurnTt->text, "Enemy turn");
    ASSERT_TRUE(UntilHeroTurn());
    engine::Loop::Tick(1.0f / 60);
    EXPECT_FALSE(board->enemyTurnTt->gameObject->activeSelf());
}

// A cost of many digits stays on one line: its tab widens to the left and keeps its corner on the button.
TEST_F(PlayTest, ALongCommandCostWidensItsTabInsteadOfBreaking) {
    ASSERT_TRUE(UntilHeroTurn());
    Hero* hero = TurnHero();
    HeroInfoBoard* board = ui->CreateHeroInfoBoard();
    for (engine::Text* number : {board->spellCostTt, board->summonCostTt}) {
        auto* box = engine::RectTransform::Of(number->gameObject);
        auto* tab = engine::RectTransform::Of(number->gameObject->parent());
        const engine::Rect before = tab->CanvasRect();
        const float oneLine = number->PreferredSize().y;
        hero->tempMaxHP(100000);
        engine::BeforeDraw::Run();
        ASSERT_EQ(number->text, std::to_string(static_cast<int>(std::ceil(hero->GetMaxHP() * 0.1f))));
        ASSERT_EQ(number->text.size(), 5u);
        EXPECT_FLOAT_EQ(number->PreferredSize().y, oneLine);
        EXPECT_GE(box->width() + 0.01f, number->PreferredSize().x);
        const engine::Rect after = tab->CanvasRect();
        EXPECT_NEAR(after.xMax(), before.xMax(), 0.01f);
        EXPECT_GT(after.w, before.w);
        EXPECT_LE(after.x, box->CanvasRect().x + 0.01f);
        hero->tempMaxHP(0);
        engine::BeforeDraw::Run();
        EXPECT_NEAR(tab->CanvasRect().w, before.w, 0.01f);
    }
}

// Arming the spell or a summoning when its cost would bring the hero down asks first: cancel leaves the hero
// as it was, confirm arms the command. A cost the hero can pay (or a shield that takes it) asks nothing.
TEST_F(PlayTest, ACommandWhoseCostWouldBringTheHeroDownAsksFirst) {
    ASSERT_TRUE(UntilHeroTurn());
    Hero* hero = TurnHero();
    HeroInfoBoard* board = ui->CreateHeroInfoBoard();
    const struct {
        void (HeroInfoBoard::*press)();
        CMDType mode;
    } commands[] = {{&HeroInfoBoard::HeroCastSpell, CMDType::skill}, {&HeroInfoBoard::HeroSummoning, CMDType::summon}};
    for (const auto& c : commands) {
        hero->hpRate(1.0f / hero->GetMaxHP());  // 1 HP left
        (board->*c.press)();
        auto* warning = engine::Scene::Current().FindObjectOfType<Warning>();
        ASSERT_NE(warning, nullptr);
        EXPECT_EQ(warning->warningContIdx, HeroInfoBoard::lethalCostWarning);
        EXPECT_EQ(hero->currCMD, CMDType::move);
        warning->Cancel();
        EXPECT_EQ(hero->currCMD, CMDType::move);
        (board->*c.press)();
        engine::Scene::Current().FindObjectOfType<Warning>()->Determine();
        EXPECT_EQ(hero->currCMD, c.mode);
        (board->*c.press)();  // disarming asks nothing
        EXPECT_EQ(hero->currCMD, CMDType::move);
        EXPECT_EQ(engine::Scene::Current().FindObjectOfType<Warning>(), nullptr);
        // A shield that takes the whole cost, or hit points to spare: armed at once.
        hero->shieldPoint(100);
        (board->*c.press)();
        EXPECT_EQ(hero->currCMD, c.mode);
        (board->*c.press)();
        hero->shieldPoint(0);
        hero->hpRate(1);
        (board->*c.press)();
        EXPECT_EQ(hero->currCMD, c.mode);
        (board->*c.press)();
        EXPECT_EQ(engine::Scene::Current().FindObjectOfType<Warning>(), nullptr);
    }
}

// Ten counters at once fit on both boards: they shrink together rather than run out of the row.
TEST_F(PlayTest, AllTenCountersFitOnBothBoards) {
    ASSERT_TRUE(UntilHeroTurn());
    Hero* hero = TurnHero();
    engine::GameObject* enemyObj = engine::Scene::Current().FindWithTag("enemy");
    ASSERT_NE(enemyObj, nullptr);
    auto* enemy = enemyObj->GetComponent<Actor>();
    ui->CreateActorInfoBoard()->Init(enemy);
    for (Actor* a : {static_cast<Actor*>(hero), enemy}) {
        a->poisonPoint(3), a->shieldPoint(120), a->disposableAttack(2), a->defense(4), a->magicCritPoint(1);
        a->magicPoint(25), a->brokenPoint(5), a->faintPoint(1), a->invisiblePoint(2), a->dodgePoint(3);
    }
    engine::BeforeDraw::Run();
    InfoBoard* const boards[] = {ui->CreateHeroInfoBoard(), ui->CreateActorInfoBoard()};
    for (InfoBoard* board : boards) {
        const engine::Rect row = engine::RectTransform::Of(board->poisonPoint->parent())->CanvasRect();
        int shown = 0;
        float lastRight = row.x;
        for (engine::GameObject* c : board->poisonPoint->parent()->children()) {
            if (!c->activeSelf()) continue;
            ++shown;
            const engine::Rect r = engine::RectTransform::Of(c)->CanvasRect();
            EXPECT_GE(r.x + 0.5f, lastRight);
            lastRight = r.xMax();
        }
        EXPECT_EQ(shown, 10);
        EXPECT_LE(lastRight, row.xMax() + 0.5f);
    }
}
