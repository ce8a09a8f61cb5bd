/*
 * Builds scenes by name and checks that the screen matches: the hint with that number, Chinese
 * texts, the rank and ad windows. Tests go through Build, which resets the engine first so that
 * one test can build several scenes in a row, then read the live objects by type or through
 * GameManager.
 */
#include "ui/ScreenshotScenes.h"
#include "UiSceneFixture.h"
#include "online/Rank.h"
#include "online/AdCard.h"
#include "ui/HeroInfoBoard.h"
#include "ui/Tutorials.h"
#include "ui/TutorialManager.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

class ScreenshotScenesTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetEngineForScene(); }
    void TearDown() override { engine::Loop::Reset(); }
    static bool Build(const std::string& name) {
        ResetEngineForScene();
        return ScreenshotScenes::Build(name);
    }
    template <class T> static T* Shown() { return engine::Scene::Current().FindObjectOfType<T>(false); }
};

// Each hint's scene shows that very hint, in its own situation.
TEST_F(ScreenshotScenesTest, EachHintsSceneShowsThatHint) {
    // Ids run from 0 to hintCount - 1, so a raised hintCount needs a scene named "tutorial-" plus
    // the new id, or the loop stops there.
    for (int id = 0; id < TutorialManager::hintCount; ++id) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(Build("tutorial-" + std::to_string(id)));
        Tutorials* bubble = Shown<Tutorials>();
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->tutorialId, id);
    }
}

// A scene in Chinese has the whole screen in Chinese: its window and the boards behind it.
TEST_F(ScreenshotScenesTest, ChineseScenesShowTheBoardsInChineseToo) {
    for (const char* scene : {"tutorial-zh", "tutorial-3-zh", "rank-zh", "ad-zh"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(Build(scene));
        GameManager* gm = GameManager::instance();
        ASSERT_EQ(gm->languages.languageId, 1);
        HeroInfoBoard* board = gm->uIManager->CreateHeroInfoBoard();
        EXPECT_EQ(board->nameTt->text, gm->languages.GetHeroName(0));
        // The line above would also pass if board and table shared a wrong language; the literal
        // rules that out.
        EXPECT_EQ(board->nameTt->text, "守望者") << "the first hero's Chinese name";
    }
    ASSERT_TRUE(Build("rank-zh"));
    EXPECT_EQ(Shown<Rank>()->title->text, GameManager::instance()->languages.GetLanguageText().rank[0]);
    ASSERT_TRUE(Build("ad-zh"));
    EXPECT_NE(Shown<AdCard>(), nullptr);
}

} // namespace
