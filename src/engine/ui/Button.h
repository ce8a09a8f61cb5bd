#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Calls its press handlers when the pointer is pressed and released on it while it is interactable.
class Button : public Selectable {
public:
    UIEvent<> onClick;

    void OnPointerClick(const PointerEvent&) override;
    // What a press does, without the pointer (keyboard shortcuts, tests).
    virtual void Press();
    bool Submit() override;
};

} // namespace engine
