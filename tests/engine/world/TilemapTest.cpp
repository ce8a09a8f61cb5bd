/*
 * Checks how a tile map turns world positions into cells and stores tiles and tints, and how the
 * camera fits a board into windows of different shapes. A test makes its own component in the
 * current scene, after the fixture has reset the loop. The window size lives in Screen, outside
 * the scene, so the fixture resets that too once a test is over.
 */
#include "engine/Loop.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/world/Camera.h"
#include "engine/world/Tilemap.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

class TilemapTest : public ::testing::Test {
protected:
    void SetUp() override { Loop::Reset(); }
    void TearDown() override {
        Loop::Reset();
        Screen::Reset();
    }
};

TEST_F(TilemapTest, CellsHaveTheirLowerLeftCornerAtTheirCoordinates) {
    auto* map = Scene::Current().Create("Floor")->AddComponent<Tilemap>();
    EXPECT_EQ(map->CellToWorld({3, 2, 0}), (Vec3{3, 2, 0}));
    // A position belongs to the cell at or below it on each axis, so x = -0.2 lies in cell -1;
    // cutting the fraction off would give 0.
    const struct {
        Vec3 world;
        Vec3Int cell;
    } cases[] = {{{3.0f, 2.0f, 0}, {3, 2, 0}}, {{3.99f, 2.5f, 0}, {3, 2, 0}}, {{-0.2f, 0.1f, 0}, {-1, 0, 0}}};
    for (const auto& c : cases) EXPECT_EQ(map->WorldToCell(c.world), c.cell);

    Tile tile;
    tile.color = {0, 0, 1, 0.5f};
    // The cell shows its tile's own colour until SetColor gives it another.
    map->SetTile(-2, 5, &tile);
    EXPECT_TRUE(map->HasTile({-2, 5, 0}));
    EXPECT_EQ(map->GetColor({-2, 5, 0}), tile.color);
    map->SetColor({-2, 5, 0}, {1, 0, 0, 1});
    EXPECT_EQ(map->GetColor({-2, 5, 0}), (Color{1, 0, 0, 1}));
    map->SetTile({-2, 5, 0}, nullptr);
    EXPECT_FALSE(map->HasTile({-2, 5, 0}));
}

TEST_F(TilemapTest, TheCameraFramesTheBoardWithItsMarginsAtAnyWindowShape) {
    auto* cam = Scene::Current().Create("Main Camera")->AddComponent<Camera>();
    const struct {
        int w, h;
    } screens[] = {{1280, 720}, {2340, 1080}, {1024, 768}, {720, 1280}};
    for (const auto& s : screens) {
        Screen::SetSize(s.w, s.h);
        // The board spans 18 by 8 units from the origin, with margins of 0.5 at the sides, 2.5
        // below and 1 above, so at least 19 by 11.5 units must show.
        cam->FrameBoard(18, 8, 0.5f, 0.5f, 2.5f, 1);
        const Rect view = cam->ViewRect();
        // The bounds are one-sided because the axis that does not limit the scale shows more than
        // was asked: 1280x720 is limited by its height, 1024x768 by its width.
        EXPECT_LE(view.x, -0.5f + 1e-4f) << s.w;
        EXPECT_GE(view.xMax(), 18.5f - 1e-4f) << s.w;
        EXPECT_LE(view.y, -2.5f + 1e-4f) << s.w;
        EXPECT_GE(view.yMax(), 9.0f - 1e-4f) << s.w;
        // A pointer on the centre of cell (4, 6) converts back into that cell.
        const Vec2 px = cam->WorldToScreenPoint({4.5f, 6.5f, 0});
        const Vec3 w = cam->ScreenToWorldPoint(px);
        EXPECT_NEAR(w.x, 4.5f, 1e-3f);
        EXPECT_NEAR(w.y, 6.5f, 1e-3f);
    }
    // The window changing shape refits the view.
    Screen::SetSize(1280, 720);
    cam->Refit();
    // Height decides here: 720 / 11.5 is about 62.6 pixels per unit, less than the 67.4 or so that
    // 1280 / 19 would allow.
    EXPECT_NEAR(cam->PixelsPerUnit(), 720 / 11.5f, 1e-3f);
}

TEST_F(TilemapTest, CellsSetAnywhereNearKeepTheirTilesAsTheMapGrows) {
    auto* map = Scene::Current().Create("Tips")->AddComponent<Tilemap>();
    Tile a, b;
    b.color = {1, 0, 0, 1};
    // Each cell widens the area held in another direction; every earlier one keeps its tile and tint.
    const struct {
        Vec3Int cell;
        Tile* tile;
    } cells[] = {{{5, 3, 0}, &a}, {{2, 3, 0}, &b}, {{5, -1, 0}, &a}, {{9, 7, 0}, &b}, {{-4, 12, 0}, &a}};
    for (const auto& c : cells) map->SetTile(c.cell, c.tile);
    map->SetColor({2, 3, 0}, {0, 1, 0, 1});
    map->SetColor({3, 3, 0}, {0, 1, 0, 1});  // no tile there: no tint either
    EXPECT_EQ(map->TileCount(), 5u);
    // Tiles are compared by address, so a and b stay distinct whatever their colours.
    for (const auto& c : cells) EXPECT_EQ(map->GetTile(c.cell), c.tile) << c.cell.x << "," << c.cell.y;
    EXPECT_EQ(map->GetColor({2, 3, 0}), (Color{0, 1, 0, 1}));
    EXPECT_FALSE(map->HasTile({3, 3, 0}));
    EXPECT_EQ(map->GetColor({3, 3, 0}), Color{});
    std::vector<Vec3Int> visited;
    map->ForEachCell([&](Vec3Int at, const Tilemap::Cell&) { visited.push_back(at); });
    EXPECT_EQ(visited, (std::vector<Vec3Int>{{-4, 12, 0}, {2, 3, 0}, {5, -1, 0}, {5, 3, 0}, {9, 7, 0}}))
        << "column by column, each from its lowest cell";
    // Clearing a cell twice counts it once; a cell too far from the others is refused, the rest kept.
    map->SetTile({5, 3, 0}, nullptr);
    map->SetTile({5, 3, 0}, nullptr);
    map->SetTile({1 << 30, 0, 0}, &a);
    // Five tiles less the one cleared leave four; the second clearing and the refused cell do not
    // change the count.
    EXPECT_EQ(map->TileCount(), 4u);
    EXPECT_FALSE(map->HasTile({1 << 30, 0, 0}));
    map->ClearAllTiles();
    EXPECT_EQ(map->TileCount(), 0u);
    EXPECT_FALSE(map->HasTile({9, 7, 0}));
}
