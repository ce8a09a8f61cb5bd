#pragma once

#include "engine/ui/Button.h"

// The button of the whole interface: every press plays the click, then the handlers a window added.
class CustomButton : public engine::Button {
public:
    CustomButton();
};
