#pragma once

#include "engine/Component.h"

namespace engine {

// Clips the drawing and the pointer hits of everything below its object to its rectangle
// (the viewport of a scroll view).
class RectMask : public Component {};

} // namespace engine
