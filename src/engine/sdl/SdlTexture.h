#pragma once

#include <SDL.h>

namespace engine {

// A decoded picture: its texture, and a grey twin made the first time a grey material asks for it.
struct SdlTexture {
    SDL_Texture* texture = nullptr;
    SDL_Texture* grey = nullptr;
    SDL_Surface* pixels = nullptr;  // kept to make the grey twin
    int width = 0, height = 0;
    bool opaque = false;  // every pixel fully opaque
    // Whether every pixel of a 32-bit surface is fully opaque.
    static bool IsOpaque(SDL_Surface* surface);

    // The grey twin, made on first use (nullptr if it cannot be made).
    SDL_Texture* Grey(SDL_Renderer* renderer);
    // Turns a 32-bit surface's colours grey in place (a little darkened: reads as switched off).
    static void MakeGrey(SDL_Surface* surface);
    void Free();
};

} // namespace engine
