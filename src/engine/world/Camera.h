#pragma once

#include "engine/Component.h"
#include "engine/Vec.h"
#include "engine/ui/Rect.h"

namespace engine {

// An orthographic camera looking at the world plane; its object's position is the centre of the view,
// `orthographicSize` half the height of the view in world units. Screen points are pixels, y down.
class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.08f, 0.07f, 0.1f, 1};

    void Awake() override;
    ~Camera() override;
    void Update() override { Refit(); }
    // Follows the window's size: still by itself.
    bool Animating() const override { return false; }

    // The camera that draws the world and converts the pointer (the first one made).
    static Camera* main();

    // Frames a board of `width` × `height` cells (lower-left at the world origin) with margins kept
    // free for the interface, at any window shape; refitted whenever the window changes.
    void FrameBoard(float width, float height, float marginLeft, float marginRight, float marginBottom,
                    float marginTop);
    void Refit();

    float PixelsPerUnit() const;
    Vec2 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    // The visible world rectangle.
    Rect ViewRect() const;

private:
    Vec2 Center() const;
    bool _framed = false;
    float _frame[6] = {};
    int _fitW = 0, _fitH = 0;
};

} // namespace engine
