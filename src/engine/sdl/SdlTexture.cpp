/*
 * Builds a picture's drawable forms from one kept surface, pixels. Whole and Grey each make their
 * texture on first call and hand back the same one afterwards, so pixels must stay loaded until
 * both exist. Free releases all three.
 */
#include "engine/sdl/SdlTexture.h"

#include <cstdint>

namespace engine {

SDL_Texture* SdlTexture::Grey(SDL_Renderer* renderer) {
    if (grey || !pixels) return grey;
    // Greying works on a copy, because pixels must keep its colours for Whole.
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!copy) return nullptr;
    MakeGrey(copy);
    grey = SDL_CreateTextureFromSurface(renderer, copy);
    if (grey) SDL_SetTextureBlendMode(grey, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(copy);
    return grey;
}

SDL_Texture* SdlTexture::Whole(SDL_Renderer* renderer) {
    if (texture || !pixels || _wholeFailed) return texture;
    texture = SDL_CreateTextureFromSurface(renderer, pixels);
    // A failure is remembered, so later draws don't retry the upload.
    _wholeFailed = texture == nullptr;
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

SDL_Surface* SdlTexture::Argb() {
    if (!pixels || pixels->format->format == SDL_PIXELFORMAT_ARGB8888) return pixels;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!converted) return nullptr;
    // Freed only once the conversion succeeded; surface pointers taken earlier are dead from here.
    SDL_FreeSurface(pixels);
    pixels = converted;
    return pixels;
}

bool SdlTexture::IsOpaque(SDL_Surface* surface) {
    const Uint32 alpha = surface->format->Amask;
    if (!alpha) return true;
    // Other layouts with alpha count as not opaque, since the scan reads four bytes per pixel.
    if (surface->format->BytesPerPixel != 4) return false;
    // Read in place (a converted copy of a large raster costs more than the look); most pictures have a
    // transparent pixel in their first row.
    SDL_LockSurface(surface);
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w && opaque; ++x) opaque = (row[x] & alpha) == alpha;
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

void SdlTexture::MakeGrey(SDL_Surface* s) {
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint8 r = 0, g = 0, b = 0, a = 0;
            SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
            // The weights add up to 256, so the shift divides them out: white gives 255, then 204
            // after darkening; pure red gives 76, then 60.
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
