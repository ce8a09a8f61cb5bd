#pragma once

#include "engine/Sprite.h"
#include "engine/Vec.h"

#include <memory>

namespace engine {

// What a tile map cell shows: a sprite and a tint.
struct Tile {
    const Sprite* sprite = nullptr;
    Color color;
};

} // namespace engine
