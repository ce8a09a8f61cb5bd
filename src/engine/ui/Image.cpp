/*
 * Keeps the fill within 0 to 1 and lets a caller start a sprite load at once.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::SetFill(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::Load(const std::string& wanted) {
    address = wanted;
    address.LoadNow();
}

} // namespace engine
