/*
 * Maps a linear fraction to an eased one, with both ends held at exactly 0 and 1.
 */
#include "engine/Ease.h"

namespace engine {

float Evaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    // The halves meet at 0.5: 0.25 gives 0.125, 0.75 gives 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::SmoothStep: return t * t * (3 - 2 * t);
    }
    return t;
}

} // namespace engine
