/*
 * Holds an on/off state that clicks and Submit flip through SetIsOn, which updates the graphic
 * before telling the listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/GameObject.h"

namespace engine {

void Toggle::SetIsOn(bool on, bool notify) {
    const bool changed = on != _isOn;
    _isOn = on;
    if (graphic) graphic->SetActive(on);
    if (changed && notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (interactable) SetIsOn(!_isOn);
}

bool Toggle::Submit() {
    if (interactable) SetIsOn(!_isOn);
    // The key counts as taken even when the toggle is not interactable.
    return true;
}

void Toggle::Update() {
    if (graphic && graphic->activeSelf() != _isOn) graphic->SetActive(_isOn);
}

} // namespace engine
