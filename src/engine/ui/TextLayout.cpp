/*
 * Turns coloured runs into positioned glyphs in two passes. Build flattens the runs into glyphs,
 * BreakLines measures them and records index ranges as lines, and Build then aligns each line and
 * replaces glyphs with the placed ones.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/FontMetrics.h"

#include <algorithm>

namespace engine {

namespace {
bool BreaksAnywhere(char32_t cp) { return cp >= 0x2E80; }
} // namespace

// Greedy breaking. With advances of 10 and a box of 40, "ab cd" overflows at d; the line is cut
// after the space with width 20, and measuring restarts at c.
void TextLayout::BreakLines(FontMetrics& metrics, int px, float boxWidth, bool wrap, std::vector<Line>& out) {
    Line line{0, 0, 0};
    size_t lastBreak = 0;  // index just after the last place the line may break, 0 = none
    float widthAtBreak = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const char32_t cp = glyphs[i].codepoint;
        if (cp == U'\n') {
            line.end = i;
            out.push_back(line);
            line = {i + 1, i + 1, 0};
            lastBreak = 0;
            continue;
        }
        const float advance = metrics.Advance(cp, px);
        glyphs[i].x = line.width;
        // Requiring i > line.first puts at least one glyph on each line, so even a box narrower
        // than a glyph makes progress. A space never starts a wrap.
        if (wrap && line.width + advance > boxWidth + 0.5f && i > line.first && cp != U' ') {
            const size_t cut = lastBreak > line.first ? lastBreak : i;
            line.end = cut;
            line.width = lastBreak > line.first ? widthAtBreak : line.width;
            out.push_back(line);
            size_t next = cut;
            while (next < glyphs.size() && glyphs[next].codepoint == U' ') ++next;
            line = {next, next, 0};
            lastBreak = 0;
            // The loop's increment resumes at `next`, measuring the carried-over glyphs again from
            // x 0.
            i = next - 1;
            continue;
        }
        line.width += advance;
        if (cp == U' ') {
            lastBreak = i + 1;
            // Measured before this space, so it doesn't shift centred or right-aligned lines.
            widthAtBreak = glyphs[i].x;
        } else if (BreaksAnywhere(cp) || (i + 1 < glyphs.size() && BreaksAnywhere(glyphs[i + 1].codepoint))) {
            lastBreak = i + 1;
            widthAtBreak = line.width;
        }
    }
    // The last line is pushed even when empty, so empty text counts as one line.
    line.end = glyphs.size();
    out.push_back(line);
}

void TextLayout::Build(const std::vector<TextRun>& runs, FontMetrics& metrics, int px, float boxWidth,
                       float boxHeight, TextAnchor anchor, bool wrap, float lineSpacing) {
    glyphs.clear();
    for (const auto& run : runs)
        for (char32_t cp : run.text) glyphs.push_back({cp, 0, 0, run.color});
    // Shared by all layouts, so Build must not run on two threads at once.
    static std::vector<Line> lineList;  // reused between layouts
    lineList.clear();
    BreakLines(metrics, px, boxWidth, wrap, lineList);

    const float lineHeight = metrics.LineHeight(px) * lineSpacing;
    lines = static_cast<int>(lineList.size());
    height = lineHeight * lines;
    width = 0;
    for (const auto& l : lineList) width = std::max(width, l.width);

    // Relies on TextAnchor's order, three columns per row: value 5 gives column 2, row 1, meaning
    // right-aligned and vertically centred.
    const int col = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    const float top = row == 0 ? 0 : row == 1 ? (boxHeight - height) / 2 : boxHeight - height;
    std::vector<PlacedGlyph> placed;
    placed.reserve(glyphs.size());
    for (size_t li = 0; li < lineList.size(); ++li) {
        const Line& l = lineList[li];
        const float left = col == 0 ? 0 : col == 1 ? (boxWidth - l.width) / 2 : boxWidth - l.width;
        const float start = l.first < l.end ? glyphs[l.first].x : 0;
        for (size_t i = l.first; i < l.end; ++i) {
            PlacedGlyph g = glyphs[i];
            if (g.codepoint == U'\n') continue;
            g.x = left + g.x - start;
            g.y = top + lineHeight * li;
            placed.push_back(g);
        }
    }
    glyphs.swap(placed);
}

} // namespace engine
