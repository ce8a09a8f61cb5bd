#include "engine/sdl/SdlTexture.h"

#include <cstdint>

namespace engine {

SDL_Texture* SdlTexture::Grey(SDL_Renderer* renderer) {
    if (grey || !pixels) return grey;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_RGBA32, 0);
    if (!copy) return nullptr;
    SDL_LockSurface(copy);
    for (int y = 0; y < copy->h; ++y) {
        auto* row = static_cast<uint8_t*>(copy->pixels) + y * copy->pitch;
        for (int x = 0; x < copy->w; ++x) {
            uint8_t* p = row + x * 4;
            // Luminance, a little darkened so a grey button reads as switched off.
            const auto l = static_cast<uint8_t>((p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8);
            p[0] = p[1] = p[2] = static_cast<uint8_t>(l * 0.8f);
        }
    }
    SDL_UnlockSurface(copy);
    grey = SDL_CreateTextureFromSurface(renderer, copy);
    if (grey) SDL_SetTextureBlendMode(grey, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(copy);
    return grey;
}

void SdlTexture::Free() {
    if (texture) SDL_DestroyTexture(texture);
    if (grey) SDL_DestroyTexture(grey);
    if (pixels) SDL_FreeSurface(pixels);
    texture = grey = nullptr;
    pixels = nullptr;
}

} // namespace engine
