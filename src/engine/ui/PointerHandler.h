#pragma once

#include "engine/ui/Rect.h"

namespace engine {

class GameObject;

// What the pointer did, in screen pixels (y down) and canvas units (y up).
struct PointerEvent {
    Vec2 screen;
    Vec2 canvas;
    Vec2 delta;             // canvas movement since the last event
    Vec2 pressCanvas;       // where the press began
    GameObject* hit = nullptr;  // the widget under the pointer (nullptr: nothing of the interface)
};

// A component that reacts to the pointer. The press goes to the nearest handler on the pressed
// widget or its ancestors that accepts it; a drag goes to the nearest that accepts drags (a scroll
// view under a button takes the drag and the button's press is cancelled).
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // Return true to take the press (and later its release).
    virtual bool OnPointerDown(const PointerEvent&) { return false; }
    virtual void OnPointerUp(const PointerEvent&) {}
    // The release was over the pressed widget and the pointer was not dragged.
    virtual void OnPointerClick(const PointerEvent&) {}
    // The press was given to a drag handler instead.
    virtual void OnPointerCancel() {}
    // Return true to take the drag that starts here.
    virtual bool OnBeginDrag(const PointerEvent&) { return false; }
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // The mouse wheel turned over it by `notches` (positive: away from the player); return true to take it.
    virtual bool OnScroll(float /*notches*/) { return false; }
    // Whether it takes drags even before they pass the drag threshold (a slider's handle).
    virtual bool DragsAtOnce() const { return false; }
};

} // namespace engine
