/*
 * Tells a long press from a click: holding starts a timer that shows the explanation, and release
 * hides it.
 */
#include "ui/HoldButton.h"

#include "ui/DangerBoard.h"
#include "ui/InputReciver.h"

bool HoldButton::OnPointerDown(const engine::PointerEvent& e) {
    _held = false;
    // Stops a timer left from an earlier press, which could otherwise mark this one as held too
    // soon.
    StopAllCoroutines();
    if (explain) StartCoroutine(Hold());
    return CustomButton::OnPointerDown(e);
}

engine::Routine HoldButton::Hold() {
    co_await engine::Wait(InputReciver::longPressSeconds);
    _held = true;
    if (DangerBoard* danger = DangerBoard::Current()) danger->ShowTip(explain());
}

// _held stays set here, because the click that follows the release still has to be swallowed.
void HoldButton::EndHold() {
    StopAllCoroutines();
    if (!_held) return;
    if (DangerBoard* danger = DangerBoard::Current()) danger->HideTip();
}

void HoldButton::OnPointerUp(const engine::PointerEvent& e) {
    EndHold();
    CustomButton::OnPointerUp(e);
}

void HoldButton::OnPointerClick(const engine::PointerEvent& e) {
    // The click comes after the release: a held press was for reading, not for the command.
    if (_held) {
        _held = false;
        return;
    }
    CustomButton::OnPointerClick(e);
}

void HoldButton::OnPointerCancel() {
    EndHold();
    _held = false;
    CustomButton::OnPointerCancel();
}
