/*
 * Checks how anchors, pivot, size and position combine into a rectangle on the canvas, and how the
 * canvas fits windows of other shapes. The first test hangs its children under an off-centre
 * panel, so that measuring from the canvas instead of the parent would show. The second relies on
 * UiFixture to restore the screen size.
 */
#include "UiFixture.h"

using namespace engine;

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, AnchorsPivotAndScalePlaceTheRectangle) {
    auto* panel = Widget("panel", canvasObj, {400, 200}, {100, 50});
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, offset;
        Rect expected;  // on the canvas (origin at the centre, y up)
    };
    // The panel spans x -100 to 300 and y -50 to 150. In the last row sizeDelta adds to the
    // anchored span: 400 - 20 = 380 wide, 0 + 30 = 30 high.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 40}, {0, 0}, {50, 30, 100, 40}},
        {{0, 0}, {0, 0}, {0, 0}, {100, 40}, {10, 5}, {-90, -45, 100, 40}},
        {{1, 1}, {1, 1}, {1, 1}, {100, 40}, {0, 0}, {200, 110, 100, 40}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-100, -50, 400, 200}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {-20, 30}, {0, 0}, {-90, -50, 380, 30}},
    };
    for (const auto& c : cases) {
        auto* child = Scene::Current().Create("child", panel);
        auto* rt = child->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->sizeDelta = c.sizeDelta;
        child->transform.localPosition = {c.offset.x, c.offset.y, 0};
        EXPECT_EQ(rt->CanvasRect(), c.expected) << c.expected.x << "," << c.expected.y;
    }
    // Scaling the parent scales the child about the parent's pivot.
    panel->transform.localScale = {2, 0.5f, 1};
    auto* child = Scene::Current().Create("scaled", panel);
    child->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {100, 40}, {10, 0});
    // The centre moves to 100 + 10 * 2 = 120, and the size becomes 100 * 2 by 40 * 0.5.
    EXPECT_EQ(RectTransform::Of(child)->CanvasRect(), (Rect{20, 40, 200, 20}));
    EXPECT_EQ(RectTransform::Of(child)->CanvasToLocal({220, 60}), (Vec2{50, 20}));
}

TEST_F(RectTransformTest, TheCanvasKeepsItsShapeAtAnyWindowSize) {
    Screen::SetSize(1280, 720);
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), 1280.0f / 1920.0f);
    EXPECT_EQ(Canvas::Size(), (Vec2{1920, 1080}));
    // A taller-than-wide window fits the width and gains height; a phone gains width.
    Screen::SetSize(2340, 1080);
    EXPECT_EQ(Canvas::Size(), (Vec2{2340, 1080}));
    Screen::SetSize(1920, 1440);
    EXPECT_EQ(Canvas::Size(), (Vec2{1920, 1440}));
    const Vec2 px = Canvas::CanvasToScreen({100, 200});
    EXPECT_EQ(Canvas::ScreenToCanvas(px), (Vec2{100, 200}));
    // The scale is 1 here and screen y runs down: 960 + 100 and 720 - 200.
    EXPECT_EQ(px, (Vec2{1060, 520}));
}
