/*
 * Tests the scrolling credits window: its movement over time, its state when reopened, and how it
 * tells a tap from a drag. Each test calls Start, opens the window through the UI manager and then
 * advances the engine loop by hand. Scroll positions run from 1 at the top to 0 at the bottom.
 */
#include "MenuFixture.h"

#include "engine/Input.h"
#include "engine/ui/ScrollRect.h"
#include "ui/GameMaker.h"

class GameMakerTest : public MenuTest {
  protected:
    GameMaker* Open() {
        ui->CreateGameMaker();
        return Top()->GetComponent<GameMaker>();
    }
};

TEST_F(GameMakerTest, ScrollsFromTheTopToTheBottomAndReopensAtTheTop) {
    Start();
    GameMaker* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(w->scroll->verticalNormalizedPosition(), 1);
    EXPECT_EQ(w->programmer->text, texts->gameMaker[0]);
    EXPECT_EQ(w->closeDes->text, texts->gameMaker[5]);
    EXPECT_EQ(w->programmerCnt->text, texts->gameMaker[6]);
    EXPECT_EQ(w->thankCnt->text, texts->gameMaker[10]);
    engine::Loop::Run(2);
    // Bounded on both sides: the list must have moved, but not raced past the middle.
    const float early = w->scroll->verticalNormalizedPosition();
    EXPECT_LT(early, 1);
    EXPECT_GT(early, 0.5f);
    engine::Loop::Run(40);
    EXPECT_LT(w->scroll->verticalNormalizedPosition(), 0.02f);
    // Dragged back up, it scrolls on from there.
    w->scroll->SetVerticalNormalizedPosition(0.8f);
    engine::Loop::Run(0.5f);
    const float dragged = w->scroll->verticalNormalizedPosition();
    EXPECT_LT(dragged, 0.8f);
    // Staying above 0.5 shows that it did not jump back to the bottom it had reached before.
    EXPECT_GT(dragged, 0.5f);

    w->Close();
    // Changed while the window is closed; the same window object comes back, so opening must reset
    // its position and refill its texts.
    game->languages.SetLanguageId(1);
    GameMaker* again = Open();
    EXPECT_EQ(again, w);
    EXPECT_FLOAT_EQ(again->scroll->verticalNormalizedPosition(), 1);
    EXPECT_EQ(again->programmer->text, game->languages.datas[1].gameMaker[0]);
}

// "Tap anywhere to close": a tap on the scrolling list closes the credits as one on the frame does; a drag
// only scrolls.
TEST_F(GameMakerTest, ATapAnywhereClosesTheCreditsAndADragOnlyScrolls) {
    Start();
    for (const engine::Vec2 at : {engine::Vec2{0, 0}, engine::Vec2{0, -440}, engine::Vec2{600, 300}}) {
        GameMaker* w = Open();
        // One frame passes before the tap and one after it, ahead of the check.
        engine::Loop::Tick(1 / 60.f);
        engine::Input::ClickCanvas(at);
        engine::Loop::Tick(1 / 60.f);
        EXPECT_NE(Top(), w->gameObject) << at.x << "," << at.y;
    }
    GameMaker* w = Open();
    engine::Loop::Tick(1 / 60.f);
    engine::Input::PointerDownCanvas({0, 0});
    // The pointer travels 120 units before release, which makes this a drag.
    engine::Input::PointerMoveCanvas({0, 120});
    engine::Input::PointerUpCanvas({0, 120});
    engine::Loop::Tick(1 / 60.f);
    EXPECT_EQ(Top(), w->gameObject);
}
