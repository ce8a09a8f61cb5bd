#pragma once

namespace engine {

// The size of the window's drawing area in pixels. The window sets it; headless it stays at the
// reference size, so canvas units and pixels coincide in tests.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int w, int h);
    static void Reset();
};

} // namespace engine
