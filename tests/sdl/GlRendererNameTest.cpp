#include "engine/sdl/GlRendererName.h"

#include <gtest/gtest.h>

namespace {

// Mesa's CPU rasterisers by the names their drivers give, whatever the case; real GPUs are kept.
TEST(GlRendererNameTest, TellsTheSoftwareRasterisers) {
    const struct {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer (swrast)", true},
        {"LLVMPIPE", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::GlRendererName::IsSoftware(c.name), c.software) << c.name;
}

} // namespace
