#pragma once

#include "engine/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;

// A view onto a larger content: dragging moves the content inside the viewport (which clips it),
// never past its edges; a flick keeps gliding and slows down. Content shorter than the viewport
// stays at its top (or left) edge.
class ScrollRect : public Component, public PointerHandler {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;
    bool horizontal = false;
    bool vertical = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second

    bool OnBeginDrag(const PointerEvent&) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent&) override;
    void Update() override;
    bool Animating() const override;
    // A wheel notch moves the list by `wheelStep` canvas units (up: toward its top).
    bool OnScroll(float notches) override;
    float wheelStep = 100;
    // Moves the content by a canvas offset (a wheel turn), within bounds.
    void ScrollBy(Vec2 canvasDelta);
    // Moves the content just enough that a canvas rectangle inside it is in view (the keyboard's focus).
    void Reveal(Rect canvasRect);
    // 1 = top, 0 = bottom.
    void SetVerticalNormalizedPosition(float v);
    float verticalNormalizedPosition() const;
    // Back to the start, as the list was laid out: no motion left, its top (or left) edge at the view's.
    void ToStart();

private:
    void Clamp();
    RectTransform* View() const;
    Vec2 _velocity;
    bool _dragging = false;
};

} // namespace engine
