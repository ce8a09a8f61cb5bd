#pragma once

#include "engine/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;

// A control the pointer can press. While pressed or not interactable it tints its target graphic.
class Selectable : public Component, public PointerHandler {
public:
    Graphic* targetGraphic = nullptr;
    bool interactable = true;
    // The control the keyboard's focus starts on when its window opens (else the first in reading order).
    bool firstFocus = false;

    void Awake() override;
    void OnDisable() override;
    bool pressed() const { return _pressed; }
    void SetInteractable(bool value);
    // What the keyboard's Enter (a pad's A) does to it while it has the focus; false when nothing.
    virtual bool Submit() { return false; }
    // An arrow to the side while it has the focus (a slider steps); false when it does not take arrows.
    virtual bool Step(int direction) { (void)direction; return false; }

    bool OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerCancel() override;

protected:
    void RefreshTint();

private:
    bool _pressed = false;
};

} // namespace engine
