#pragma once

#include "engine/Sprite.h"
#include "engine/Vec.h"


namespace engine {

#include <string>

// What a tile map cell shows: a sprite (loaded from `address` by the first map that shows it, when
// not set directly) and a tint. Tiles are scene content: the maps only point at them.
struct Tile {
    std::string address;
    const Sprite* sprite = nullptr;
    Color color;
};

} // namespace engine
