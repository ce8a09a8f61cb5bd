#pragma once

#include "engine/Routine.h"
#include "ui/CustomButton.h"

#include <functional>
#include <string>

// A command button that explains itself when held: after the long-press time the danger board's tip says
// what it does, and the release of a held press does not press it.
class HoldButton : public CustomButton {
public:
    std::function<std::string()> explain;

    bool OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnPointerClick(const engine::PointerEvent& e) override;
    void OnPointerCancel() override;

private:
    engine::Routine Hold();
    void EndHold();
    bool _held = false;
};
