#include "TempFolder.h"
#include "engine/ColourVision.h"
#include "engine/sdl/ImageColour.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>

namespace {

// A red disc with a thick near-black rim on a transparent square: a marking as the board draws them.
std::string RimmedDisc(const TempFolder& dir) {
    const std::string file = dir / "disc.svg";
    std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
                        << R"(<circle cx="32" cy="32" r="22" fill="#e03030" stroke="#101018" stroke-width="12"/></svg>)";
    return file;
}

// The key colour is the marking's ink, whatever its rim and its ground; the mean blends all three.
TEST(ImageColourTest, TheKeyColourIsTheInkNotTheMeanOfInkRimAndGround) {
    SDL_SetMainReady();
    const TempFolder dir;
    const std::string disc = RimmedDisc(dir);
    const engine::Color red{0xe0 / 255.0f, 0x30 / 255.0f, 0x30 / 255.0f, 1};
    for (const engine::Color ground : {engine::Color{0.2f, 0.18f, 0.26f, 1}, engine::Color{0.9f, 0.9f, 0.85f, 1}}) {
        const auto key = engine::KeyColour(disc, ground);
        const auto mean = engine::ImageColour(disc, ground);
        ASSERT_TRUE(key && mean);
        EXPECT_LT(engine::ColourVision::Distance(*key, red), 3) << ground.r;
        EXPECT_GT(engine::ColourVision::Distance(*mean, red), 15) << ground.r;
    }
    EXPECT_FALSE(engine::KeyColour(dir / "missing.svg", {}));
}

} // namespace
