/*
 * Loads the picture behind an address, ignoring answers that arrive once the image is gone or
 * wants another.
 */
#include "engine/ui/Image.h"

#include "engine/Assets.h"

#include <algorithm>

namespace engine {

void Image::SetFill(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::Update() {
    if (address != _requested) Load(address);
}

void Image::Load(const std::string& wanted) {
    // Recorded before the answer arrives, so Update does not ask again.
    address = _requested = wanted;
    if (wanted.empty()) return;
    std::weak_ptr<int> alive = _alive;
    Assets::LoadSprite(wanted, [this, alive, wanted](Sprite* loaded) {
        if (!alive.expired() && address == wanted) sprite = loaded;
    });
}

} // namespace engine
