/*
 * Clicks and Submit share Press, whose check decides whether onClick fires; Submit returns true
 * regardless.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent&) { Press(); }

void Button::Press() {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

bool Button::Submit() {
    Press();
    return true;
}

} // namespace engine
