#pragma once

namespace engine {

// How wide glyphs are and how tall lines are at a pixel size. The text backend installs the real
// font's metrics; headless, an estimate of the game font stands in so layout works in tests.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float Advance(char32_t codepoint, int pixelSize) = 0;
    virtual float LineHeight(int pixelSize) = 0;

    static FontMetrics& Current();
    // Installs `metrics` (nullptr: back to the estimate). The caller keeps it alive.
    static void Set(FontMetrics* metrics);
};

} // namespace engine
