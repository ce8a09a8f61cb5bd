/*
 * Builds draw lists from small scenes and compares the commands with pixel rectangles worked out
 * by hand. World objects and widgets go into the current scene, and one Build call turns them into
 * an ordered list of commands plus the clip rectangles that commands refer to by index. The
 * expected pixels rest on the 1920 by 1080 screen that UiFixture sets up.
 */
#include "UiFixture.h"

#include "engine/ui/RectMask.h"
#include "engine/ui/SceneRenderer.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/Tilemap.h"

using namespace engine;

class SceneRendererTest : public UiFixture {
protected:
    DrawList list;
    SceneRenderer renderer;
    // Scene components keep pointers to the sprite and the tile, so both live in the fixture for
    // the whole test.
    Sprite spriteData;
    const Sprite* sprite = &spriteData;
    Tile tileData;
};

TEST_F(SceneRendererTest, WorldBeforeInterfaceBySortingOrderThenHierarchy) {
    auto* cam = Scene::Current().Create("cam")->AddComponent<Camera>();
    // 1920 / 18 gives 106.7 pixels per cell. The 8 rows take 853.3 and are centred, so the bottom
    // row runs from 860 to 966.7.
    cam->FrameBoard(18, 8, 0, 0, 0, 0);
    auto* floor = Scene::Current().Create("floor")->AddComponent<Tilemap>();
    floor->SetTile({0, 0, 0}, &tileData);
    // Created before the low one but given the higher order, so creation order alone would swap
    // the two commands.
    auto* top = Scene::Current().Create("top")->AddComponent<SpriteRenderer>();
    top->sprite = sprite;
    top->sortingOrder = 5;
    top->color = {1, 0, 0, 1};
    auto* low = Scene::Current().Create("low")->AddComponent<SpriteRenderer>();
    low->sprite = sprite;
    low->sortingOrder = 1;
    low->color = {0, 1, 0, 1};
    low->flipX = true;
    auto* panel = Widget("panel", canvasObj, {100, 100});
    panel->GetComponent<Image>()->color = {0, 0, 1, 1};

    renderer.Build(list);
    ASSERT_EQ(list.commands.size(), 4u);
    EXPECT_EQ(list.commands[0].sprite, nullptr);  // the tile, without a sprite
    EXPECT_EQ(list.commands[1].color, low->color);
    EXPECT_TRUE(list.commands[1].flipX);
    EXPECT_EQ(list.commands[2].color, top->color);
    EXPECT_EQ(list.commands[3].color, (Color{0, 0, 1, 1}));
    // The board fills the width of the 16:9 screen: 18 cells of 106.7 pixels, rounded per edge.
    EXPECT_EQ(list.commands[0].dst, (Rect{0, 860, 107, 107}));
}

TEST_F(SceneRendererTest, FilledImagesMasksAndTexts) {
    auto* bar = Widget("bar", canvasObj, {200, 20});
    auto* img = bar->GetComponent<Image>();
    img->type = Image::Type::Filled;
    img->fillAmount = 0.25f;
    auto* view = Widget("view", canvasObj, {100, 100}, {500, 0});
    view->GetComponent<Image>()->color.a = 0;  // invisible: not drawn, still clips
    view->AddComponent<RectMask>();
    auto* label = Widget("label", view, {300, 100}, {}, false)->AddComponent<Text>();
    label->text = "<color=#FF0000>ab</color> c";
    label->alignment = TextAnchor::UpperLeft;

    renderer.Build(list);
    ASSERT_EQ(list.commands.size(), 4u);  // bar, then 'a', 'b', 'c' (spaces are not drawn)
    // The bar keeps its left edge at 960 - 100 = 860 and is cut to 200 * 0.25 = 50; the source is
    // cut by the same share, so the picture is not squeezed.
    EXPECT_EQ(list.commands[0].dst, (Rect{860, 530, 50, 20}));
    EXPECT_FLOAT_EQ(list.commands[0].src.w, 0.25f);
    ASSERT_EQ(list.clips.size(), 1u);
    EXPECT_EQ(list.clips[0], (Rect{1410, 490, 100, 100}));
    EXPECT_EQ(list.commands[1].kind, DrawCommand::Kind::Glyph);
    EXPECT_EQ(list.commands[1].clip, 0);
    EXPECT_EQ(list.commands[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(list.commands[3].color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(list.commands[1].dst.x, 1310);  // the text box's left edge: it overflows the mask
}
