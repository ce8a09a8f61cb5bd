#pragma once

#include <cstdint>

namespace engine {

// The size of the window's drawing area in pixels. The window sets it; headless it stays at the
// reference size, so canvas units and pixels coincide in tests.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int w, int h);
    // Pixels per point: the window's pixel density (a phone at device scale 3 has 3 pixels to each of the
    // points its browser lays pages out in; a desktop window 1). Points are how large a thumb sees things.
    static float pixelsPerPoint();
    static void SetPixelsPerPoint(float density);
    static void Reset();
    // Changes whenever the size or the density is set: what is laid out for the screen stays right while
    // it stays the same.
    static uint64_t Changes();
};

} // namespace engine
