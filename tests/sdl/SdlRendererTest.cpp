#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace {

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
    }
    void TearDown() override { app.Close(); }
    std::vector<uint32_t> Drawn(engine::SdlRenderer& with, const engine::DrawList& list) {
        with.Draw(list);
        std::vector<uint32_t> pixels(64 * 48);
        const SDL_Rect corner{0, 0, 64, 48};  // the window is at least its minimum size: read a corner of it
        SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 64 * 4);
        return pixels;
    }
    static engine::DrawCommand Fill(engine::Rect at, engine::Color color) {
        engine::DrawCommand c;
        c.dst = at;
        c.color = color;
        return c;
    }
    engine::SdlApp app;
    SDL_Renderer* renderer = nullptr;
};

// The still part of a frame shown from the kept layer looks as drawn afresh, also after it changed, the
// background changed or the rest of the frame moved over it.
TEST_F(SdlRendererTest, TheKeptStillLayerShowsWhatDrawingAfreshShows) {
    engine::SdlRenderer keeping(renderer, nullptr, true);
    engine::DrawList list;
    list.background = {0.1f, 0.2f, 0.3f, 1};
    list.commands = {Fill({0, 0, 32, 48}, {0.8f, 0.4f, 0.2f, 0.6f}), Fill({16, 8, 32, 16}, {0.2f, 0.9f, 0.1f, 0.5f}),
                     Fill({4, 4, 8, 8}, {1, 1, 1, 0.7f})};
    list.stillCount = 2;
    const auto fresh = [&](const engine::DrawList& l) {
        engine::SdlRenderer plain(renderer, nullptr, true);
        engine::DrawList unkept = l;
        unkept.stillCount = 0;
        return Drawn(plain, unkept);
    };
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE(step);
        if (step == 2) list.commands[1].color.a = 0.9f;
        if (step == 3) list.background = {0.5f, 0.5f, 0.5f, 1};
        if (step == 4) list.commands[2].dst.x = 40;
        const auto kept = Drawn(keeping, list);
        EXPECT_EQ(kept, fresh(list));
    }
}

} // namespace
