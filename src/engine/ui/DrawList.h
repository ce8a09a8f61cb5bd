#pragma once

#include "engine/Sprite.h"
#include "engine/Vec.h"
#include "engine/ui/Rect.h"

#include <vector>

namespace engine {

// One thing to draw, in screen pixels (origin top-left, y down), in drawing order.
struct DrawCommand {
    enum class Kind { Quad, Glyph, Dot };
    Kind kind = Kind::Quad;
    const Sprite* sprite = nullptr;  // Quad: nullptr fills with the colour
    Rect dst;                        // Quad/Dot: target rectangle; Glyph: pen position in x, y
    Rect src{0, 0, 1, 1};            // Quad: part of the sprite, as fractions
    Color color;
    float angle = 0;                 // degrees, clockwise on screen, about the centre of dst
    bool flipX = false, flipY = false;
    bool grey = false;
    bool additive = false;
    char32_t codepoint = 0;          // Glyph
    int pixelSize = 0;               // Glyph
    int outline = 0;                 // Glyph: > 0 draws the glyph's rim, that many pixels wide, instead
    int clip = -1;                   // index into DrawList::clips, -1: none
    bool operator==(const DrawCommand&) const = default;
};

// A frame's drawing: what the backend replays. Reused from frame to frame (no allocation once warm).
struct DrawList {
    std::vector<DrawCommand> commands;
    std::vector<Rect> clips;  // screen rectangles
    Color background{0, 0, 0, 1};
    void Clear() {
        commands.clear();
        clips.clear();
    }
    bool operator==(const DrawList&) const = default;
};

} // namespace engine
