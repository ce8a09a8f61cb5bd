#pragma once

#include "engine/Vec.h"

namespace engine {

// How colours look to players with a colour-vision deficiency, and how far apart two colours look: the
// full-strength dichromacies as linear-light matrices (Machado, Oliveira and Fernandes 2009), and the
// distance as CIE 1976 ΔE in CIELAB (about 2.3 is just noticeable; markings a player must tell apart
// want 20 or more).
class ColourVision {
  public:
    enum class Vision { normal, protanopia, deuteranopia, tritanopia };
    static Color Simulate(Color c, Vision v);
    static float Distance(Color a, Color b);
    static const char* Name(Vision v);
};

} // namespace engine
