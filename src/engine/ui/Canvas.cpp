#include "engine/ui/Canvas.h"

#include "engine/Screen.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}
} // namespace

void Canvas::Awake() { Registry().push_back(this); }

Canvas::~Canvas() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

float Canvas::ScaleFactor() {
    return std::min(Screen::width() / referenceWidth, Screen::height() / referenceHeight);
}

Vec2 Canvas::Size() {
    const float s = ScaleFactor();
    return {Screen::width() / s, Screen::height() / s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screenPx) {
    const float s = ScaleFactor();
    return {(screenPx.x - Screen::width() / 2.0f) / s, (Screen::height() / 2.0f - screenPx.y) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) {
    const float s = ScaleFactor();
    return {canvas.x * s + Screen::width() / 2.0f, Screen::height() / 2.0f - canvas.y * s};
}

const std::vector<Canvas*>& Canvas::All() {
    auto& all = Registry();
    std::stable_sort(all.begin(), all.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return all;
}

} // namespace engine
