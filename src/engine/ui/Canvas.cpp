#include "engine/ui/Canvas.h"

#include "engine/Screen.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
    static auto* all = new std::vector<Canvas*>();  // never destroyed: the scene's canvases leave it at exit
    return *all;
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
    // Insertion sort: stable, in place and without allocating; there are only a few canvases.
    auto& all = Registry();
    for (size_t i = 1; i < all.size(); ++i)
        for (size_t j = i; j > 0 && all[j - 1]->sortingOrder > all[j]->sortingOrder; --j) std::swap(all[j - 1], all[j]);
    return all;
}

} // namespace engine
