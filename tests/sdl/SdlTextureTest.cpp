#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlTexture.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>

namespace {

// A 3 x 2 surface of one colour, with one pixel's alpha set apart.
SDL_Surface* Filled(Uint32 format, Uint8 alpha, Uint8 oneAlpha) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, SDL_BITSPERPIXEL(format), format);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, alpha));
    const SDL_Rect one{2, 1, 1, 1};
    SDL_FillRect(s, &one, SDL_MapRGBA(s->format, 200, 100, 50, oneAlpha));
    return s;
}

// Opaque is every pixel at full alpha, read in the picture's own format; a format without alpha is opaque.
TEST(SdlTextureTest, TellsOpaquePicturesInTheirOwnFormat) {
    const struct {
        Uint32 format;
        Uint8 alpha, oneAlpha;
        bool opaque;
    } cases[] = {
        {SDL_PIXELFORMAT_ARGB8888, 255, 255, true},  {SDL_PIXELFORMAT_ARGB8888, 255, 254, false},
        {SDL_PIXELFORMAT_RGBA32, 255, 255, true},    {SDL_PIXELFORMAT_RGBA32, 255, 0, false},
        {SDL_PIXELFORMAT_ABGR8888, 128, 255, false}, {SDL_PIXELFORMAT_RGB888, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetPixelFormatName(c.format));
        SDL_Surface* s = Filled(c.format, c.alpha, c.oneAlpha);
        EXPECT_EQ(engine::SdlTexture::IsOpaque(s), c.opaque);
        SDL_FreeSurface(s);
    }
}

// The whole picture's texture is made when first asked for, once; its pixels turn ARGB8888 in place unchanged.
TEST(SdlTextureTest, MakesItsTextureOnDemandAndItsPixelsArgbInPlace) {
    engine::SdlApp app;
    engine::WindowOptions o;
    o.software = o.hidden = true;
    o.audio = false;
    ASSERT_TRUE(app.Open(o));
    engine::SdlTexture tex;
    tex.pixels = Filled(SDL_PIXELFORMAT_RGBA32, 255, 7);
    EXPECT_EQ(tex.texture, nullptr);
    SDL_Texture* made = tex.Whole(app.renderer());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(tex.Whole(app.renderer()), made);
    SDL_Surface* argb = tex.Argb();
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(argb->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    EXPECT_EQ(tex.Argb(), argb);
    const auto* px = static_cast<const uint32_t*>(argb->pixels);
    EXPECT_EQ(px[0], 0xFFC86432u);
    EXPECT_EQ(px[argb->pitch / 4 + 2], 0x07C86432u);
    tex.Free();
    app.Close();
}

} // namespace
