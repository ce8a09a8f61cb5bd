#pragma once

#include "engine/Vec.h"

#include <optional>
#include <string>

namespace engine {

// The colour a picture shows on the whole, laid over a background colour (the floor under a cell marking):
// the mean of its pixels composited over `under`; nullopt when it cannot be read.
std::optional<Color> ImageColour(const std::string& file, Color under);

// The colour a player knows a marking by, laid over `under`: the most common colour of its ink (its pixels
// composited over `under`, leaving out near-black outlines and discs and what looks like `under` itself),
// not a mean that blends the ink with its outline; the mean over all when it has no such ink.
std::optional<Color> KeyColour(const std::string& file, Color under);

} // namespace engine
