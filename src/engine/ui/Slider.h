#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A bar from minValue to maxValue (left to right). The fill stretches from the left edge to the
// value; the handle sits at the value. Dragging along it sets the value when interactable.
class Slider : public Selectable {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    UIEvent<float> onValueChanged;

    float value() const { return _value; }
    float normalizedValue() const;
    // Sets the value (clamped) and redraws; calls the change handlers when it changed and `notify`.
    void SetValue(float v, bool notify = true);

    void Update() override;
    // Follows its value: still by itself.
    bool Animating() const override { return false; }
    // One arrow moves it a tenth of its range (one whole number at least).
    bool Step(int direction) override;
    bool DragsAtOnce() const override { return interactable; }
    bool OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    void SetFromPointer(const PointerEvent& e);
    void UpdateVisuals();
    float _value = 0;
};

} // namespace engine
