#pragma once

#include <string>

namespace engine {

// What the GL driver under SDL's renderer calls itself, and whether it draws on the CPU.
class GlRendererName {
public:
    // The GL_RENDERER string of the current GL context ("" when there is none).
    static std::string Current();
    // Mesa's software rasterisers (llvmpipe, softpipe, swrast): SDL's own software renderer is far cheaper.
    static bool IsSoftware(const std::string& name);
};

} // namespace engine
