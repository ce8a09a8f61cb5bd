#pragma once

#include "engine/Component.h"

namespace engine {
class Image;
}
class KeyControl;

// The gold frame around the control that has the keyboard's focus, over every window; hidden while the
// player uses the pointer.
class FocusFrame : public engine::Component {
  public:
    KeyControl* keys = nullptr;
    engine::Image* frame = nullptr;
    void Update() override;
    // Follows the focus: still by itself.
    bool Animating() const override { return false; }

    static constexpr float margin = 10; // canvas units around the control
};
