/*
 * Tracks whether the control is pressed and shows it through the target graphic's stateTint. Each
 * handler that changes _pressed or interactable calls RefreshTint afterwards.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic && gameObject) targetGraphic = gameObject->GetComponent<Graphic>();
}

// Clears the press so the control doesn't come back still looking held.
void Selectable::OnDisable() {
    _pressed = false;
    RefreshTint();
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    if (!value) _pressed = false;
    RefreshTint();
}

bool Selectable::OnPointerDown(const PointerEvent&) {
    if (!interactable) return true;  // a disabled control still swallows the press
    _pressed = true;
    RefreshTint();
    return true;
}

void Selectable::OnPointerUp(const PointerEvent&) {
    _pressed = false;
    RefreshTint();
}

void Selectable::OnPointerCancel() {
    _pressed = false;
    RefreshTint();
}

void Selectable::RefreshTint() {
    if (!targetGraphic) return;
    // Not interactable takes precedence over pressed; alpha stays 1, so tinting only darkens.
    const float v = !interactable ? 0.55f : _pressed ? 0.78f : 1.0f;
    targetGraphic->stateTint = {v, v, v, 1};
}

} // namespace engine
