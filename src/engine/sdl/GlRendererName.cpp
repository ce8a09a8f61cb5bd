/*
 * Reads the renderer string of the current GL context and searches it for the names of CPU
 * rasterisers.
 */
#include "engine/sdl/GlRendererName.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace engine {

std::string GlRendererName::Current() {
    if (!SDL_GL_GetCurrentContext()) return "";
    using GetString = const unsigned char* (*)(unsigned int);
    // Fetched through SDL at run time, so nothing here links to a GL library; a null result ends
    // as "".
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kRenderer = 0x1F01;  // GL_RENDERER
    const unsigned char* name = get ? get(kRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool GlRendererName::IsSoftware(const std::string& name) {
    std::string lower(name);
    // Taken as unsigned char because tolower is undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast"})
        if (lower.find(cpu) != std::string::npos) return true;
    return false;
}

} // namespace engine
