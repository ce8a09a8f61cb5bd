#include "ui/ActorBoardLayout.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "ui/ActorInfoBoard.h"
#include "ui/HudScaler.h"
#include "ui/InterfaceSize.h"
#include "ui/UITemplates.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ActorBoardLayoutTest : public testing::Test {
  protected:
    void SetUp() override { engine::Prefs::UseMemory(); }
    void TearDown() override {
        engine::Screen::Reset();
        engine::Prefs::UseMemory();
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.Intersect(b).w > 0.5f && a.Intersect(b).h > 0.5f;
    }
};

// At every size on the wide, the 20:9 and the 4:3 screen: the enemy's board stands beside the hero's or,
// where the two would not fit side by side at the player's size, raised upright into a column at the right;
// either way the boards keep the player's size as far as the screen holds the hero's board, stay on screen,
// never overlap each other, and the board's cells, framed by the camera, stay clear of both.
TEST_F(ActorBoardLayoutTest, TheEnemysBoardKeepsThePlayersSizeBesideOrAboveTheHerosAndClearOfTheCells) {
    const struct {
        int w, h;
        float factor;
        bool raised;
    } cases[] = {
        {1280, 720, 0.8f, false},  {1280, 720, 1.0f, false},  {1280, 720, 1.15f, false},
        {1280, 720, 1.3f, true},   {1280, 720, 1.5f, true},   {2400, 1080, 1.0f, false},
        {2400, 1080, 1.3f, false}, {2400, 1080, 1.5f, true},  {1024, 768, 1.0f, false},
        {1024, 768, 1.5f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.factor));
        engine::Screen::SetSize(c.w, c.h);
        engine::Prefs::SetFloat(InterfaceSize::key, c.factor);
        auto& scene = engine::Scene::Current();
        engine::GameObject* canvas = scene.Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>()->Stretch();
        engine::GameObject* actorBoard = UITemplates::ActorInfoBoard(canvas);
        engine::GameObject* heroBoard = UITemplates::HeroInfoBoard(canvas);
        auto* cameraObj = scene.Create("camera");
        auto* camera = cameraObj->AddComponent<engine::Camera>();
        cameraObj->AddComponent<HudScaler>()->camera = camera;
        for (engine::GameObject* g : {actorBoard, heroBoard, cameraObj}) g->SetActive(false), g->SetActive(true);

        const float scale = InterfaceSize::HudScale();
        EXPECT_EQ(actorBoard->GetComponent<ActorBoardLayout>()->raised(), c.raised);
        const float across = (engine::Canvas::Size().x - 2 * InterfaceSize::boardMargin) / InterfaceSize::heroBoardWidth;
        if (c.raised) EXPECT_FLOAT_EQ(scale, std::min(c.factor, across));
        const engine::Rect screen{-engine::Canvas::Size().x / 2, -engine::Canvas::Size().y / 2, engine::Canvas::Size().x,
                                  engine::Canvas::Size().y};
        const engine::Rect actor = engine::RectTransform::Of(actorBoard)->CanvasRect();
        const engine::Rect hero = engine::RectTransform::Of(heroBoard)->CanvasRect();
        for (const engine::Rect& r : {actor, hero}) {
            EXPECT_GE(r.x, screen.x);
            EXPECT_LE(r.xMax(), screen.xMax() + 0.5f);
            EXPECT_GE(r.y, screen.y);
            EXPECT_LE(r.yMax(), screen.yMax() + 0.5f);
        }
        EXPECT_FALSE(Overlap(actor, hero));
        EXPECT_NEAR(hero.w, InterfaceSize::heroBoardWidth * scale, 0.5f);
        // The floor cells (inside the walls) on the canvas.
        const engine::Vec2 a = engine::Canvas::ScreenToCanvas(camera->WorldToScreenPoint({1, 1, 0}));
        const engine::Vec2 b = engine::Canvas::ScreenToCanvas(camera->WorldToScreenPoint({17, 7, 0}));
        const engine::Rect cells{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        EXPECT_FALSE(Overlap(cells, actor));
        EXPECT_FALSE(Overlap(cells, hero));
        EXPECT_GT(cells.w, 0);
        for (engine::GameObject* g : {actorBoard, heroBoard, cameraObj}) g->SetActive(false);
    }
}

} // namespace
