#pragma once

namespace engine {

// How an image is shaded. The game only needs one effect: grey, for disabled or armed buttons.
struct Material {
    bool grey = false;
};

} // namespace engine
