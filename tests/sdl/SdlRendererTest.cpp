#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTexture.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;
using engine::Rect;

// A hidden software-drawn window (opened as the game opens its own) and what a renderer drew into it.
class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::WindowOptions o;
        o.width = 64;
        o.height = 48;
        o.software = true;
        o.hidden = true;
        o.audio = false;
        ASSERT_TRUE(app.Open(o));
        renderer = app.renderer();
        MakePicture();
    }
    void TearDown() override {
        texture.Free();
        app.Close();
    }
    std::vector<uint32_t> Drawn(engine::SdlRenderer& with, const DrawList& list) {
        with.Draw(list);
        std::vector<uint32_t> pixels(64 * 48);
        const SDL_Rect corner{0, 0, 64, 48};  // the window is at least its minimum size: read a corner of it
        SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 64 * 4);
        return pixels;
    }
    std::vector<uint32_t> Fresh(const DrawList& list) {
        engine::SdlRenderer plain(renderer, app.font(), true);
        return Drawn(plain, list);
    }
    // A 6 x 6 picture with a soft edge, so stretching, turning and flipping all show.
    void MakePicture() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 6, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] =
                    SDL_MapRGBA(s->format, static_cast<Uint8>(40 * x), static_cast<Uint8>(40 * y), 200,
                                static_cast<Uint8>(x == 0 || y == 5 ? 90 : 255));
        texture.pixels = s;
        texture.width = texture.height = 6;
        texture.texture = SDL_CreateTextureFromSurface(renderer, s);
        SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_BLEND);
        sprite.width = sprite.height = 6;
        sprite.texture = &texture;
    }
    static DrawCommand Fill(Rect at, Color color) {
        DrawCommand c;
        c.dst = at;
        c.color = color;
        return c;
    }
    DrawCommand Picture(Rect at) const {
        DrawCommand c;
        c.sprite = &sprite;
        c.dst = at;
        return c;
    }
    static DrawCommand Dot(Rect at) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Dot;
        c.dst = at;
        c.color = {1, 0.8f, 0.3f, 0.8f};
        return c;
    }
    static DrawCommand Glyph(float x, float y, char32_t cp) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Glyph;
        c.dst = {x, y, 0, 0};
        c.codepoint = cp;
        c.pixelSize = 14;
        return c;
    }
    engine::SdlApp app;
    SDL_Renderer* renderer = nullptr;
    engine::SdlTexture texture;
    engine::Sprite sprite;
};

// A frame drawn only where it differs from the last one shows, step after step, what drawing it afresh
// shows: whatever changes, moves, comes, goes, changes places or clips, over stretched, turned and
// flipped pictures, soft dots and glyphs that stay.
TEST_F(SdlRendererTest, DrawingOnlyWhatChangedShowsWhatDrawingAfreshShows) {
    engine::SdlRenderer keeping(renderer, app.font(), true);
    DrawList list;
    list.background = {0.1f, 0.2f, 0.3f, 1};
    list.clips = {{8, 6, 30, 30}};
    list.commands = {Fill({0, 0, 32, 48}, {0.8f, 0.4f, 0.2f, 0.6f}), Picture({10, 10, 27.3f, 19.6f}),
                     Fill({16, 8, 32, 16}, {0.2f, 0.9f, 0.1f, 0.5f}), Dot({20, 14, 21, 21}), Glyph(30, 20, U'W'),
                     Fill({4, 4, 8, 8}, {1, 1, 1, 0.7f})};
    list.commands[1].flipX = true;
    const std::vector<std::pair<const char*, std::function<void(DrawList&)>>> steps = {
        {"first", [](DrawList&) {}},
        {"unchanged", [](DrawList&) {}},
        {"colour", [](DrawList& l) { l.commands[2].color.a = 0.9f; }},
        {"background", [](DrawList& l) { l.background = {0.5f, 0.5f, 0.5f, 1}; }},
        {"moved over the dot's edge", [](DrawList& l) { l.commands[5].dst.x = 36; }},
        {"turned picture", [](DrawList& l) { l.commands[1].angle = 25; }},
        {"new in the middle", [this](DrawList& l) { l.commands.insert(l.commands.begin() + 2, Picture({30, 30, 12, 9})); }},
        {"gone", [](DrawList& l) { l.commands.erase(l.commands.begin()); }},
        {"places changed", [](DrawList& l) { std::swap(l.commands[2], l.commands[3]); }},
        {"clipped", [](DrawList& l) { l.commands[2].clip = 0, l.commands[3].clip = 0; }},
        {"clip moved", [](DrawList& l) { l.clips[0].x = 14; }},
        {"glyph", [](DrawList& l) { l.commands[4].codepoint = U'A'; }},
        {"one more at the end", [](DrawList& l) { l.commands.push_back(Fill({50, 40, 3, 3}, {1, 0, 0, 1})); }},
    };
    for (const auto& [name, change] : steps) {
        SCOPED_TRACE(name);
        change(list);
        EXPECT_EQ(Drawn(keeping, list), Fresh(list));
    }
    // A picture's pixels replaced under the same address: the next frame is drawn whole.
    SDL_SetTextureColorMod(texture.texture, 255, 255, 255);
    keeping.ForgetScaled(&texture);
    EXPECT_EQ(Drawn(keeping, list), Fresh(list));
}

} // namespace
