#include "core/CallLog.h"
#include "core/GameManager.h"
#include "engine/Assets.h"
#include "engine/sdl/SdlTexture.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Tilemap.h"
#include "map/MapManager.h"
#include "ui/ActorInfoBoard.h"
#include "ui/HeroInfoBoard.h"
#include "ui/ScreenshotScenes.h"
#include "ui/UIManager.h"
#include "ui/Warning.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

using engine::Rect;
using engine::Vec2;

namespace {
struct Rgb {
    int r, g, b;
};

// A frame's pixels and questions about regions of it.
struct Frame {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * w + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    // How many pixels of the screen rectangle pass the test.
    int Count(const Rect& r, const std::function<bool(Rgb)>& test) const {
        int n = 0;
        for (int y = std::max(0, int(r.y)); y < std::min(h, int(r.yMax())); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(w, int(r.xMax())); ++x) n += test(At(x, y));
        return n;
    }
    Rgb Mean(const Rect& r) const {
        long sr = 0, sg = 0, sb = 0, n = 0;
        Count(r, [&](Rgb c) {
            sr += c.r, sg += c.g, sb += c.b, ++n;
            return true;
        });
        return n ? Rgb{int(sr / n), int(sg / n), int(sb / n)} : Rgb{0, 0, 0};
    }
};

bool Gold(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 130; }
bool White(Rgb c) { return c.r > 225 && c.g > 225 && c.b > 225; }

// The screen rectangle of a widget.
Rect OnScreen(engine::GameObject* g) {
    const Rect r = engine::RectTransform::Of(g)->CanvasRect();
    const Vec2 tl = engine::Canvas::CanvasToScreen({r.x, r.yMax()});
    const float s = engine::Canvas::ScaleFactor();
    return {tl.x, tl.y, r.w * s, r.h * s};
}

// The screen rectangle of the middle half of a cell.
Rect CellCentre(int x, int y) {
    const engine::Camera* cam = engine::Camera::main();
    const Vec2 a = cam->WorldToScreenPoint({x + 0.3f, y + 0.7f, 0});
    const Vec2 b = cam->WorldToScreenPoint({x + 0.7f, y + 0.3f, 0});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::Reset();
        engine::Input::Reset();
        engine::Prefs::UseMemory();
        engine::WindowOptions o;
        o.software = true;
        o.hidden = true;
        o.audio = false;
        ASSERT_TRUE(app.Open(o));
    }
    void TearDown() override {
        engine::Loop::Reset();
        app.Close();
    }
    Frame Shoot(const char* scene) {
        EXPECT_TRUE(ScreenshotScenes::Build(scene));
        engine::Loop::Run(20 / 60.0f);
        Frame f;
        EXPECT_TRUE(app.ReadPixels(f.rgba, f.w, f.h));
        return f;
    }
    engine::SdlApp app;
};
} // namespace

TEST_F(ScreenshotTest, TheHerosTurnShowsItsMarkingsBoardsAndLabels) {
    const Frame f = Shoot("floor");
    ASSERT_EQ(f.w, 1280);
    ASSERT_EQ(f.h, 720);
    MapManager* map = GameManager::instance()->map;
    // Every marked cell of the board is tinted by its marking, blue or red.
    int blue = 0, red = 0;
    map->tipTilemapMap->ForEachCell([&](engine::Vec3Int cell, const engine::Tilemap::Cell& c) {
        const Rgb m = f.Mean(CellCentre(cell.x, cell.y));
        if (c.tile == &map->tipTile_Blue) blue += m.b > m.r + 25;
        if (c.tile == &map->tipTile_Red) red += m.r > m.b + 20;
    });
    EXPECT_GE(blue, 3);
    EXPECT_GE(red, 1);
    // An unmarked floor cell stays dark and neutral.
    const Rgb plain = f.Mean(CellCentre(16, 1));
    EXPECT_LT(plain.r + plain.g + plain.b, 3 * 110);
    // The hero's cell shows the hero, not bare floor.
    EXPECT_GT(f.Count(CellCentre(1, 1), White) + f.Count(CellCentre(1, 1), [](Rgb c) { return c.b > 150; }), 20);
    // Both boards are drawn with their gold names; the hero board shows its hit points in white.
    UIManager* ui = UIManager::Current();
    HeroInfoBoard* hero = ui->CreateHeroInfoBoard();
    ActorInfoBoard* enemy = ui->CreateActorInfoBoard();
    ASSERT_TRUE(hero->gameObject->activeInHierarchy());
    ASSERT_TRUE(enemy->gameObject->activeInHierarchy());
    EXPECT_GT(f.Count(OnScreen(hero->nameTt->gameObject), Gold), 60);
    EXPECT_GT(f.Count(OnScreen(enemy->nameTt->gameObject), Gold), 60);
    EXPECT_GT(f.Count(OnScreen(hero->hp->gameObject), White), 20);  // "61 / 61": thin digits
    // The floating damage number is there, white over the board.
    const auto labels = engine::Scene::Current().FindGameObjectsWithTag("GameLabel");
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_GT(f.Count(OnScreen(labels[0]), White), 40);
}

TEST_F(ScreenshotTest, AWarningDimsTheFloorAndShowsItsTitleAndButtons) {
    Frame plain = Shoot("floor");
    const Rgb before = plain.Mean(CellCentre(16, 6));
    engine::Loop::Reset();
    const Frame f = Shoot("warning");
    const Rgb after = f.Mean(CellCentre(16, 6));
    EXPECT_LT(after.r + after.g + after.b, (before.r + before.g + before.b) * 0.7);
    UIManager* ui = UIManager::Current();
    ASSERT_EQ(ui->popUpwindowParent->children().size(), 1u);
    auto* warning = ui->popUpwindowParent->children().back()->GetComponent<Warning>();
    ASSERT_NE(warning, nullptr);
    EXPECT_GT(f.Count(OnScreen(warning->title->gameObject), Gold), 80);
    const Rgb confirm = f.Mean(OnScreen(warning->determineTt->gameObject->parent()));
    EXPECT_GT(confirm.b, confirm.r + 40);
    EXPECT_GT(f.Count(OnScreen(warning->content->gameObject), White), 100);
}

// Each caption of the warning sits in the middle of its button's coloured face, not low on it.
TEST_F(ScreenshotTest, WarningCaptionsStandInTheMiddleOfTheirButtons) {
    const Frame f = Shoot("warning");
    auto* warning = UIManager::Current()->popUpwindowParent->children().back()->GetComponent<Warning>();
    ASSERT_NE(warning, nullptr);
    const std::function<bool(Rgb)> blue = [](Rgb c) { return c.b > c.r + 60; };
    const std::function<bool(Rgb)> orange = [](Rgb c) { return c.r > c.b + 80 && c.g > 100; };
    for (auto [caption, face] : {std::pair{warning->determineTt, blue}, std::pair{warning->cancelTt, orange}}) {
        const Rect button = OnScreen(caption->gameObject->parent());
        // Rows of the face: most of a middle band coloured; rows of the caption: white glyph pixels.
        const Rect band{button.x + button.w * 0.1f, 0, button.w * 0.8f, 1};
        int faceTop = -1, faceBottom = -1, textTop = -1, textBottom = -1;
        for (int y = int(button.y); y < int(button.yMax()); ++y) {
            const Rect row{band.x, float(y), band.w, 1};
            if (f.Count(row, face) + f.Count(row, White) > band.w * 0.6f) faceTop = faceTop < 0 ? y : faceTop, faceBottom = y;
            if (f.Count(row, White) >= 2) textTop = textTop < 0 ? y : textTop, textBottom = y;
        }
        ASSERT_GE(faceTop, 0);
        ASSERT_GE(textTop, 0);
        EXPECT_NEAR((textTop + textBottom) / 2.0, (faceTop + faceBottom) / 2.0, 3.0) << caption->text;
    }
}

// A drawing is rasterised finely but keeps its own size, in which its slice borders are given.
TEST_F(ScreenshotTest, ADrawingKeepsItsOwnSizeForItsSliceBorders) {
    engine::Sprite* button = nullptr;
    engine::Assets::LoadSprite("UI/button.png", [&](engine::Sprite* s) { button = s; });
    engine::Loop::Run(0.1f);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->width, 64);
    EXPECT_EQ(button->height, 64);
    ASSERT_NE(button->texture, nullptr);
    EXPECT_GE(static_cast<engine::SdlTexture*>(button->texture)->width, 256);
}

// A round's effects in flight (a bolt, a cut, lightning, bursts, rising numbers), drawn only where each frame
// differs from the last: frame after frame, the same picture as drawing the whole frame afresh.
TEST_F(ScreenshotTest, AFrameDrawnWhereItChangedIsTheWholeFrameDrawnAfresh) {
    ASSERT_TRUE(ScreenshotScenes::Build("effects"));
    for (int frame = 1; frame <= 45; ++frame) {
        engine::Loop::Tick(1.0f / 60.0f);
        app.Draw();
        if (frame % 5 != 0) continue;
        SCOPED_TRACE(frame);
        Frame kept, fresh;
        ASSERT_TRUE(app.ReadPixels(kept.rgba, kept.w, kept.h));
        engine::SdlRenderer afresh(app.renderer(), app.font(), true);
        afresh.Draw(app.drawList());
        fresh.rgba.resize(kept.rgba.size());
        SDL_RenderReadPixels(app.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, fresh.rgba.data(), kept.w * 4);
        SDL_RenderPresent(app.renderer());
        EXPECT_TRUE(kept.rgba == fresh.rgba);
    }
}
