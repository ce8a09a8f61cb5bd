#pragma once

#include <string>

namespace engine {

// A loaded image, by address. Width and height are in its own pixels when known (0 otherwise): a drawing's
// own size, however finely the backend rasterises it; `texture` is the drawing backend's own handle
// (nullptr when headless).
struct Sprite {
    std::string address;
    std::string path;  // the file it was read from
    int width = 0;
    int height = 0;
    void* texture = nullptr;
};

} // namespace engine
