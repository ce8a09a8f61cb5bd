#pragma once

#include "engine/Vec.h"

namespace engine {

// Local placement of an object relative to its parent. Rotation is in degrees about the screen axis.
struct Transform {
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    float rotation = 0;
};

} // namespace engine
