#pragma once

#include "engine/sdl/WindowOptions.h"

#include <SDL.h>

// A hidden 1280 x 720 window on the offscreen driver, drawn in software, without sound or vsync.
inline engine::WindowOptions OffscreenWindow() {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::WindowOptions o;
    o.software = true;
    o.hidden = true;
    o.audio = false;
    o.vsync = false;
    return o;
}
