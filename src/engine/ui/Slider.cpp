/*
 * Holds a number and shows it through the anchors of the fill and the handle. Pointer positions
 * and arrow steps both end in SetValue, which clamps, rounds, redraws and then notifies.
 */
#include "engine/ui/Slider.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::normalizedValue() const {
    return maxValue > minValue ? (_value - minValue) / (maxValue - minValue) : 0;
}

void Slider::SetValue(float v, bool notify) {
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != _value;
    _value = v;
    UpdateVisuals();
    // Handlers run last, so they see the new value; setting the same value again stays silent.
    if (changed && notify) onValueChanged.Invoke(_value);
}

void Slider::Update() { UpdateVisuals(); }

bool Slider::Step(int direction) {
    if (!interactable) return true;
    float step = (maxValue - minValue) / 10;
    // A range of 0 to 4 gives 0.4, which rounds to 0; the minimum of 1 keeps the arrow working.
    if (wholeNumbers) step = std::max(1.0f, std::round(step));
    SetValue(_value + (direction < 0 ? -step : step));
    return true;
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (fillRect) {
        fillRect->anchorMin = {0, 0};
        fillRect->anchorMax = {t, 1};
    }
    if (handleRect) handleRect->anchorMin = handleRect->anchorMax = {t, 0.5f};
}

bool Slider::OnBeginDrag(const PointerEvent& e) {
    if (!interactable) return false;
    SetFromPointer(e);
    return true;
}

void Slider::OnDrag(const PointerEvent& e) { SetFromPointer(e); }

void Slider::SetFromPointer(const PointerEvent& e) {
    const RectTransform* rt = RectTransform::Of(gameObject);
    if (!rt || !interactable) return;
    const Rect r = rt->CanvasRect();
    // A pointer at 150 on a bar from 100 to 300 gives 0.25.
    const float t = r.w > 0 ? std::clamp((e.canvas.x - r.x) / r.w, 0.0f, 1.0f) : 0;
    SetValue(minValue + t * (maxValue - minValue));
}

} // namespace engine
