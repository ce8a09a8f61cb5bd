#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class GameObject;

// An on/off switch: a press flips it; `graphic` (the check mark) is shown while it is on.
class Toggle : public Selectable {
public:
    GameObject* graphic = nullptr;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool on, bool notify = true);
    void OnPointerClick(const PointerEvent&) override;
    bool Submit() override;
    void Update() override;
    // Follows its state: still by itself.
    bool Animating() const override { return false; }

private:
    bool _isOn = false;
};

} // namespace engine
