#pragma once

#include <SDL.h>

namespace engine {

// A decoded picture: its pixels, its texture and a grey twin, each texture made the first time it is drawn
// from (the software renderer draws from copies at drawn size and seldom needs the whole picture's).
struct SdlTexture {
    SDL_Texture* texture = nullptr;
    SDL_Texture* grey = nullptr;
    SDL_Surface* pixels = nullptr;  // kept to make the grey twin
    int width = 0, height = 0;
    bool opaque = false;  // every pixel fully opaque
    // Whether every pixel of a 32-bit surface is fully opaque.
    static bool IsOpaque(SDL_Surface* surface);

    // The pixels in ARGB8888, converted in place the first time (nullptr if they cannot be).
    SDL_Surface* Argb();
    // The whole picture's texture, made on first use (nullptr if it cannot be made).
    SDL_Texture* Whole(SDL_Renderer* renderer);
    // The grey twin, made on first use (nullptr if it cannot be made).
    SDL_Texture* Grey(SDL_Renderer* renderer);
    // Turns a 32-bit surface's colours grey in place (a little darkened: reads as switched off).
    static void MakeGrey(SDL_Surface* surface);
    void Free();

private:
    bool _wholeFailed = false;
};

} // namespace engine
