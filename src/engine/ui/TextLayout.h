#pragma once

#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace engine {

class FontMetrics;

// One placed glyph: its pen position (left edge, top of its line) relative to the top-left corner of
// the text's box, in pixels, y down.
struct PlacedGlyph {
    char32_t codepoint;
    float x, y;
    Color color;
};

// Lays coloured runs out in a box: line feeds break lines, lines longer than the box wrap at the
// last space (anywhere between ideographs, or mid-word when a word is longer than a line), and the
// block is aligned in the box. Sizes are in pixels.
class TextLayout {
public:
    std::vector<PlacedGlyph> glyphs;
    float width = 0;   // widest line
    float height = 0;  // all lines
    int lines = 0;

    void Build(const std::vector<TextRun>& runs, FontMetrics& metrics, int pixelSize, float boxWidth,
               float boxHeight, TextAnchor anchor, bool wrap, float lineSpacing = 1);

private:
    struct Line {
        size_t first = 0, end = 0;
        float width = 0;
    };
    void BreakLines(FontMetrics& metrics, int pixelSize, float boxWidth, bool wrap, std::vector<Line>& out);
};

} // namespace engine
