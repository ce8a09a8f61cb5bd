#pragma once

#include "engine/ui/DrawList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A rectangle of whole screen pixels, from (x0, y0) up to but not including (x1, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long Area() const { return Empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
    bool Overlaps(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Contains(const PixelRect& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
    PixelRect Intersect(const PixelRect& o) const;
    PixelRect Union(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

// Where a command may change pixels (within its clip and the screen), and whether drawing only part of
// it could shift its pixels (a stretched blit in software): such a command is drawn whole or not at all.
struct CommandArea {
    PixelRect rect;
    bool whole = false;
    bool operator==(const CommandArea&) const = default;
};

// The parts of the screen where a frame differs from the one drawn before it. Commands are matched with
// the last frame's in drawing order (same picture, place, colour, clip); what is new, gone or reordered
// marks its area, and every pixel outside the marked areas is covered by the same commands in the same
// order as before, so it keeps its colour. No allocation once warm.
class FrameDamage {
public:
    // Keeps this frame and finds where it differs from the last one kept. `areas` holds one entry per command.
    void Compare(const DrawList& list, const std::vector<CommandArea>& areas, int width, int height);
    // The next frame is drawn whole (the kept picture is lost or its pictures changed).
    void Invalidate() { _invalid = true; }
    // The whole screen must be drawn (the first frame, a new size or background, or most of it changed).
    bool full() const { return _full; }
    // Disjoint rectangles to draw again (empty when nothing changed or when full).
    const std::vector<PixelRect>& rects() const { return _rects; }
    // Beyond this many separate areas they are merged; beyond this share of the screen it is drawn whole.
    static constexpr size_t maxRects = 12;
    static constexpr float fullShare = 0.6f;

private:
    struct Entry {
        DrawCommand command;  // its clip as a rectangle in `clip`, not an index
        Rect clip{0, 0, -1, -1};
        const void* texture = nullptr;
        CommandArea area;
        uint64_t hash = 0;
        bool operator==(const Entry&) const = default;
    };
    static Entry MakeEntry(const DrawList& list, size_t i, const CommandArea& area);
    static uint64_t Hash(const Entry& e);
    void Reserve(size_t n);
    void Match();
    void SortKept();
    void Mark(const PixelRect& r);
    void GrowOverWholeCommands();
    std::vector<Entry> _kept, _next;
    std::vector<uint32_t> _keptOrder;  // entry indices by (hash, index), when _keptSorted
    std::vector<uint32_t> _cursor;     // per run of equal hashes in _keptOrder: next to try
    bool _keptSorted = false;
    std::vector<char> _keptMatched;
    std::vector<PixelRect> _rects;
    int _width = 0, _height = 0;
    Color _background;
    bool _invalid = true;
    bool _full = true;
};

} // namespace engine
