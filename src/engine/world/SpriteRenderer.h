#pragma once

#include "engine/Component.h"
#include "engine/Sprite.h"
#include "engine/SpriteAddress.h"
#include "engine/Vec.h"
#include "engine/ui/Rect.h"

namespace engine {

// Draws a sprite in the world at its object's position (the pivot): `size` world units (one cell by
// default) times the object's scale. Setting `address` loads that picture (asynchronously; the old
// one stays until the new one arrives).
// Higher `sortingOrder` draws on top; equal orders draw in hierarchy order.
class SpriteRenderer : public Component {
public:
    const Sprite* sprite = nullptr;
    SpriteAddress address{this, sprite};
    Color color;
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{1, 1};

    Vec2 WorldSize() const { return size; }
    void OnEnable() override { address.Shown(); }
    bool Animating() const override { return address.Pending(); }
};

} // namespace engine
