/*
 * Opens pages through SDL and quits by queueing a quit event, which leaves the ending to the event
 * loop.
 */
#include "engine/sdl/SdlShell.h"

#include <SDL.h>

namespace engine {

bool SdlShell::OpenURL(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

void SdlShell::Quit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

bool SdlShell::CanQuit() const {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

} // namespace engine
