#include "UiSceneFixture.h"

#include "actors/Hero.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/Tilemap.h"
#include "map/MapManager.h"
#include "ui/HeroInfoBoard.h"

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
    TapCell(target.x, target.y);  // the board's first release only ends the long press it starts with
    TapCell(target.x, target.y);
    engine::Loop::Run(2);
    EXPECT_EQ(hero->gameObject->Position(), (engine::Vec3{float(target.x), float(target.y), 0}));

    HeroInfoBoard* board = ui->CreateHeroInfoBoard();
    engine::GameObject* rest = board->gameObject->Find("rest");
    ASSERT_NE(rest, nullptr);
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(UntilHeroTurn()) << round;
        const int before = map->mapData.level;
        // The button, then the desktop shortcuts: R rests, D defends.
        if (round == 0) TapWidget(rest);
        else engine::Input::KeyDown(round == 1 ? 'r' : 'd');
        engine::Loop::Tick(1.0f / 60);
        EXPECT_FALSE(TurnHero() && TurnHero()->waitCmd) << "the rest ended the hero's turn";
        ASSERT_TRUE(UntilHeroTurn()) << round;
        EXPECT_EQ(map->mapData.level, before);
    }
    int rests = 0;
    for (const auto& e : CallLog::Entries()) rests += e.rfind("UIManager.CreateLabel actor[4]", 0) == 0;
    EXPECT_GE(rests, 2);  // the hero's two, and any enemy's
}
