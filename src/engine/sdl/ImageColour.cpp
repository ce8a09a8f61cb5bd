/*
 * Reduces a picture to one colour. Both public functions get their pixels already blended over the
 * ground; one averages them all, the other sorts the ink into coarse colour bins and averages the
 * fullest. An unreadable picture gives an empty list, which becomes nullopt.
 */
#include "engine/sdl/ImageColour.h"

#include "engine/ColourVision.h"

#include <SDL.h>
#include <SDL_image.h>

#include <map>
#include <vector>

namespace engine {

namespace {
// The picture's pixels composited over `under`, with their opacity; empty when it cannot be read.
std::vector<std::pair<Color, float>> Pixels(const std::string& file, Color under) {
    std::vector<std::pair<Color, float>> pixels;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return pixels;
    // Fixes the byte order to R, G, B, A whatever the file held, as the reads of p[0] to p[3]
    // expect.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return pixels;
    SDL_LockSurface(rgba);
    pixels.reserve(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are pitch bytes apart, which can be more than w * 4.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8* p = row + x * 4;
            const float a = p[3] / 255.0f;
            // Red 1.0 at opacity 0.25 over a ground of 0.4 gives 0.25 + 0.3 = 0.55. The opacity is
            // kept beside the opaque result for KeyColour's ink test.
            pixels.push_back({{p[0] / 255.0f * a + under.r * (1 - a), p[1] / 255.0f * a + under.g * (1 - a),
                               p[2] / 255.0f * a + under.b * (1 - a), 1},
                              a});
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return pixels;
}

Color Mean(const std::vector<Color>& colours) {
    double sum[3] = {0, 0, 0};
    for (const Color& c : colours) {
        sum[0] += c.r;
        sum[1] += c.g;
        sum[2] += c.b;
    }
    // Must not be zero: callers return early on an empty picture, and a bin exists only once it
    // has a colour.
    const double n = static_cast<double>(colours.size());
    return {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n), static_cast<float>(sum[2] / n), 1};
}
} // namespace

std::optional<Color> ImageColour(const std::string& file, Color under) {
    const auto pixels = Pixels(file, under);
    if (pixels.empty()) return std::nullopt;
    std::vector<Color> all;
    all.reserve(pixels.size());
    for (const auto& [c, a] : pixels) all.push_back(c);
    return Mean(all);
}

std::optional<Color> KeyColour(const std::string& file, Color under) {
    const auto pixels = Pixels(file, under);
    if (pixels.empty()) return std::nullopt;
    // Near-black (an outline, an icon's dark disc) and what does not stand out from the ground are no ink.
    constexpr float nearBlack = 25, likeGround = 8;
    const Color black{0, 0, 0, 1};
    std::map<int, std::vector<Color>> bins;  // by colour, 16 steps a channel
    std::vector<Color> all;
    for (const auto& [c, a] : pixels) {
        all.push_back(c);
        if (a < 0.1f || ColourVision::Distance(c, black) < nearBlack || ColourVision::Distance(c, under) < likeGround)
            continue;
        // 15.999 keeps 1.0 in step 15, so a step fits 4 bits: channels 1.0, 0.5 and 0 give 15, 7
        // and 0, key 0xF70.
        const auto step = [](float v) { return static_cast<int>(v * 15.999f); };
        bins[(step(c.r) << 8) | (step(c.g) << 4) | step(c.b)].push_back(c);
    }
    const std::vector<Color>* most = nullptr;
    for (const auto& [key, colours] : bins)
        if (!most || colours.size() > most->size()) most = &colours;
    // Averages the bin's real colours, so the coarse steps do not round the result.
    return Mean(most ? *most : all);
}

} // namespace engine
