/*
 * Loads a sprite when address changes, and accepts the result only if the component still lives
 * and address is still the one requested.
 */
#include "engine/world/SpriteRenderer.h"

#include "engine/Assets.h"

namespace engine {

void SpriteRenderer::Update() {
    if (address == _requested) return;
    _requested = address;
    if (address.empty()) return;
    std::weak_ptr<int> alive = _alive;
    const std::string wanted = address;
    Assets::LoadSprite(address, [this, alive, wanted](Sprite* loaded) {
        if (!alive.expired() && address == wanted) sprite = loaded;
    });
}

} // namespace engine
