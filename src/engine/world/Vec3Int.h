#pragma once

namespace engine {

// A cell of a tile map (z is the layer, 0 on the floor).
struct Vec3Int {
    int x = 0, y = 0, z = 0;
    bool operator==(const Vec3Int&) const = default;
};

} // namespace engine
