#pragma once

#include "engine/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class GameObject;

// The placement of a widget inside its parent's rectangle. The anchors mark a point (or, when they
// differ, a stretched area) of the parent rectangle as fractions; `sizeDelta` is the size (or what is
// added to the stretched area); the object's local position is the offset of its pivot from the
// anchor point. Scale comes from the object's transform; rotation only turns the drawn picture.
// A widget without a parent rectangle sits on the whole canvas.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    // Size in its own units.
    Vec2 size() const;
    float width() const { return size().x; }
    float height() const { return size().y; }
    // Its rectangle relative to its pivot, in its own units.
    Rect rect() const;
    // Position of the pivot and the accumulated scale, on the canvas.
    Vec2 PivotOnCanvas() const;
    Vec2 LossyScale() const;
    // Its rectangle on the canvas (scaled, never negative in size).
    Rect CanvasRect() const;
    // The part of it that the masks above it (scroll views' viewports) let show and take the pointer; empty
    // (no width or height) when it is scrolled out of view.
    Rect VisibleCanvasRect() const;
    // Converts a canvas point into this widget's local space (relative to its pivot, own units).
    Vec2 CanvasToLocal(Vec2 canvas) const;

    // Where a widget stands on the canvas: what CanvasRect works out from the root down for every ancestor,
    // held so that a walk down the tree (the pointer's hit test) places each widget from its parent alone.
    struct Placement {
        Vec2 size;
        Vec2 pivot;   // the widget's own pivot, as a fraction of its size
        Vec2 onCanvas; // the pivot's point on the canvas
        Vec2 scale;   // the accumulated scale
        Rect CanvasRect() const;
    };
    // Its placement given its parent rectangle's (null when its parent has none) and its accumulated scale.
    Placement PlacedIn(const Placement* parent, Vec2 scale) const;

    // Stretches it over the whole parent.
    void Stretch();
    // Anchors at one point of the parent and sets size and offset.
    void Place(Vec2 anchor, Vec2 widgetSize, Vec2 offset = {}, Vec2 pivotAt = {0.5f, 0.5f});

    static RectTransform* Of(const GameObject* obj);

private:
    const RectTransform* ParentRect() const;
};

} // namespace engine
