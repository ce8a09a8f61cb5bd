#pragma once

#include "engine/Component.h"
#include "engine/Input.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

// Small key captions on buttons that follow what the player used last: the keyboard's keys, the pad's
// buttons, nothing for the pointer (or where the device has no key for the button).
class DeviceHints : public engine::Component {
  public:
    struct Hint {
        engine::GameObject* badge = nullptr; // shown with a caption, hidden without
        engine::Text* caption = nullptr;
        std::string keys, pad;
    };
    std::vector<Hint> hints;
    void Update() override;
    // Follows the last device used: still by itself.
    bool Animating() const override { return false; }

  private:
    void Show(engine::InputDevice device);
    bool _shown = false;
    engine::InputDevice _device = engine::InputDevice::Pointer;
};
