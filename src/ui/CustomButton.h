#pragma once

#include "engine/ui/Button.h"

// The button of the whole interface: every press plays the click, then the handlers a window added. The
// click is its own, not a handler, so a window that replaces the handlers keeps it.
class CustomButton : public engine::Button {
public:
    void Press() override;
};
