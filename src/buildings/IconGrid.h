#pragma once

#include "engine/Component.h"
#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
class RectTransform;
}

// Lays the active children of its object out in rows from the top left, and grows the object's height
// to hold them all (the content of a scroll view). Also just before a frame is drawn, so children shown
// after this frame's update never show for a frame where they do not belong.
class IconGrid : public engine::Component {
  public:
    void Awake() override;
    ~IconGrid() override;
    int columns = 6;
    engine::Vec2 cell{120, 120};
    float gap = 24;
    // Between rows, when it differs from the gap between columns (negative: the same).
    float rowGap = -1;
    float padding = 20;
    // Children smaller than their cell grow into it: a single column's rows in height, icons by scale (a
    // list laid out for a thumb on a phone).
    bool growToCells = false;

    void Update() override;
    // Follows its children: still by itself.
    bool Animating() const override { return false; }
    void Layout();

  private:
    void Grow(engine::GameObject* child, engine::RectTransform* rect) const;
    int _reader = -1;
};
