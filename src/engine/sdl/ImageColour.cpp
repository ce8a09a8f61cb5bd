#include "engine/sdl/ImageColour.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

std::optional<Color> ImageColour(const std::string& file, Color under) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    double sum[3] = {0, 0, 0};
    const int w = rgba->w, h = rgba->h;
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < w; ++x) {
            const Uint8* p = row + x * 4;
            const double a = p[3] / 255.0;
            sum[0] += p[0] / 255.0 * a + under.r * (1 - a);
            sum[1] += p[1] / 255.0 * a + under.g * (1 - a);
            sum[2] += p[2] / 255.0 * a + under.b * (1 - a);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    const double n = static_cast<double>(w) * h;
    if (n <= 0) return std::nullopt;
    return Color{static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n),
                 static_cast<float>(sum[2] / n), 1};
}

} // namespace engine
