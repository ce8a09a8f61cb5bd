#include "engine/ui/FontMetrics.h"

namespace engine {

namespace {
// Proportions of the CJK font: ideographs are square, Latin about half as wide.
class EstimatedMetrics : public FontMetrics {
public:
    float Advance(char32_t cp, int px) override {
        if (cp >= 0x2E80) return static_cast<float>(px);
        if (cp == U' ') return px * 0.22f;
        return px * 0.55f;
    }
    float LineHeight(int px) override { return px * 1.45f; }
};

EstimatedMetrics gEstimate;
FontMetrics* gCurrent = &gEstimate;
} // namespace

FontMetrics& FontMetrics::Current() { return *gCurrent; }

void FontMetrics::Set(FontMetrics* metrics) { gCurrent = metrics ? metrics : &gEstimate; }

} // namespace engine
