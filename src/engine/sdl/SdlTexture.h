#pragma once

#include <SDL.h>

namespace engine {

// A decoded picture: its texture, and a grey twin made the first time a grey material asks for it.
struct SdlTexture {
    SDL_Texture* texture = nullptr;
    SDL_Texture* grey = nullptr;
    SDL_Surface* pixels = nullptr;  // kept to make the grey twin
    int width = 0, height = 0;

    // The grey twin, made on first use (nullptr if it cannot be made).
    SDL_Texture* Grey(SDL_Renderer* renderer);
    void Free();
};

} // namespace engine
