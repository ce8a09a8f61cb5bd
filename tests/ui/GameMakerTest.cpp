/*
 * Opens the GameMaker window from the menu and follows its text as it scrolls by itself from
 * position 1 at the top towards 0 at the bottom. The labels are compared with the current
 * language's texts, and a second opening checks what a reused window resets.
 */
#include "MenuFixture.h"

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
    // After two seconds the text has moved but is still in its upper half, so it neither stands
    // still nor jumps.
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
    EXPECT_GT(dragged, 0.5f);

    w->Close();
    // The language changes while the window is closed. The same window object is handed out again,
    // so opening has to refill the labels and put the scroll position back to 1.
    game->languages.SetLanguageId(1);
    GameMaker* again = Open();
    EXPECT_EQ(again, w);
    EXPECT_FLOAT_EQ(again->scroll->verticalNormalizedPosition(), 1);
    EXPECT_EQ(again->programmer->text, game->languages.datas[1].gameMaker[0]);
}
