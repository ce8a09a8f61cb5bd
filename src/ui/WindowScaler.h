#pragma once

#include "engine/Component.h"

// Keeps the windows of a layer (the pop-up windows) at the interface's size: each window of a
// fixed size is scaled about its centre by InterfaceSize::WindowScale, so that it grows and shrinks with the
// player's choice, text and all, and never leaves the screen; windows that stretch over the screen stay as
// they are. Looks once a frame without keeping the loop awake.
class WindowScaler : public engine::Component {
  public:
    void Update() override;
    bool Animating() const override { return false; }
};
