/*
 * Prepares decoded pictures for drawing: tests them for opacity and builds the grey twin from the
 * kept surface on demand. The twin comes from a converted copy, so the kept pixels stay in colour.
 */
#include "engine/sdl/SdlTexture.h"

#include <cstdint>

namespace engine {

SDL_Texture* SdlTexture::Grey(SDL_Renderer* renderer) {
    // A failed attempt stores nothing, so the next call tries again.
    if (grey || !pixels) return grey;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!copy) return nullptr;
    MakeGrey(copy);
    grey = SDL_CreateTextureFromSurface(renderer, copy);
    if (grey) SDL_SetTextureBlendMode(grey, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(copy);
    return grey;
}

bool SdlTexture::IsOpaque(SDL_Surface* surface) {
    if (!surface->format->Amask) return true;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // A surface that cannot be examined counts as not opaque.
    if (!s) return false;
    bool opaque = true;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        // ARGB8888 holds alpha in the top byte; the first pixel below 255 ends both loops.
        for (int x = 0; x < s->w && opaque; ++x) opaque = (row[x] >> 24) == 0xFF;
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return opaque;
}

void SdlTexture::MakeGrey(SDL_Surface* s) {
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint8 r = 0, g = 0, b = 0, a = 0;
            SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
            // The weights add up to 256, so the shift keeps the sum within 0 to 255; white ends at
            // 204.
            const auto l = static_cast<Uint8>(((r * 77 + g * 150 + b * 29) >> 8) * 0.8f);
            row[x] = SDL_MapRGBA(s->format, l, l, l, a);
        }
    }
    SDL_UnlockSurface(s);
}

void SdlTexture::Free() {
    if (texture) SDL_DestroyTexture(texture);
    if (grey) SDL_DestroyTexture(grey);
    if (pixels) SDL_FreeSurface(pixels);
    texture = grey = nullptr;
    pixels = nullptr;
}

} // namespace engine
