/*
 * Hands window requests and questions to the wrapped screen, moving lists and callbacks along
 * instead of copying them. Only a reference to that screen is held, so it has to outlive this
 * object.
 */
#include "ui/HeadlessScreen.h"

#include <utility>

void HeadlessScreen::CreateWarning(int wId, std::function<void()> determine, std::function<void()> cancel) {
    _windows.CreateWarning(wId, std::move(determine), std::move(cancel));
}

void HeadlessScreen::CreateChestDetial(std::vector<int> arr, std::function<void()> func) {
    _windows.CreateChestDetial(std::move(arr), std::move(func));
}

bool HeadlessScreen::IsWindowOf(const engine::GameObject* window, int32_t buildingType) const {
    return _windows.IsWindowOf(window, buildingType);
}

std::vector<int32_t> HeadlessScreen::ChestOffer(const engine::GameObject* window) const {
    return _windows.ChestOffer(window);
}
