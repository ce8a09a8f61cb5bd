#pragma once

#include "engine/Vec.h"

#include <optional>
#include <string>

namespace engine {

// The colour a picture shows on the whole, laid over a background colour (a cell marking over the floor, an
// icon over its board): the mean of its pixels composited over `under`; nullopt when it cannot be read.
std::optional<Color> ImageColour(const std::string& file, Color under);

} // namespace engine
