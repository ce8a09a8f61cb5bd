/*
 * Stores a generated raster for a small drawing file in a cache under a temporary folder, then
 * loads it back while the stored file, the drawing and the cache folder are changed in turn. The
 * helpers give a raster with recognisable pixels and compare two surfaces. The cache folder is set
 * through static calls, so it must be set before the first load, and each step builds on what the
 * earlier ones left.
 */
#include "TempFolder.h"
#include "engine/sdl/SvgRasterCache.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

SDL_Surface* Raster(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    // Both factors are primes larger than the picture, so no two pixels of a 30 x 20 raster are
    // equal and a shifted or swapped one shows: (1, 0) holds 7919, (0, 1) holds 104729.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = static_cast<Uint32>(x * 7919 + y * 104729);
    return s;
}

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    // Rows are compared one at a time, since each surface may have its own pitch and the padding
    // after a row means nothing.
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                        static_cast<const char*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

// A drawing's raster comes back as stored with its own size; a changed drawing, a damaged file or no
// folder give nothing, so the drawing is rasterised again.
TEST(SvgRasterCacheTest, GivesBackWhatWasStoredForTheSameDrawingOnly) {
    TempFolder folder;
    const std::string drawing = folder.Write("art/icon.svg", "<svg width='3' height='2'/>");
    engine::SvgRasterCache::SetFolder(folder / "cache");
    SDL_Surface* raster = Raster(30, 20);
    int w = 0, h = 0;
    EXPECT_EQ(engine::SvgRasterCache::Load(drawing, w, h), nullptr);
    engine::SvgRasterCache::Store(drawing, raster, 3, 2);
    SDL_Surface* kept = engine::SvgRasterCache::Load(drawing, w, h);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(SamePixels(kept, raster));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    SDL_FreeSurface(kept);

    for (const auto& entry : std::filesystem::directory_iterator(folder / "cache")) {
        std::filesystem::resize_file(entry.path(), 100);
    }
    EXPECT_EQ(engine::SvgRasterCache::Load(drawing, w, h), nullptr);
    // Stored afresh, so that the next miss comes from the changed drawing and not from the file
    // cut short above.
    engine::SvgRasterCache::Store(drawing, raster, 3, 2);
    folder.Write("art/icon.svg", "<svg width='40' height='2'/>");
    EXPECT_EQ(engine::SvgRasterCache::Load(drawing, w, h), nullptr);
    engine::SvgRasterCache::SetFolder("");
    engine::SvgRasterCache::Store(drawing, raster, 4, 2);
    EXPECT_EQ(engine::SvgRasterCache::Load(drawing, w, h), nullptr);
    SDL_FreeSurface(raster);
}

} // namespace
