/*
 * Converts between world units and pixels for an orthographic view and fits a board into the
 * window. Each camera joins a shared list in Awake and leaves it on destruction. FrameBoard stores
 * the board and its margins, and Refit turns them into orthographicSize and the object's position,
 * which the conversions read afresh on each call.
 */
#include "engine/world/Camera.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<Camera*>& Cameras() {
    static auto* all = new std::vector<Camera*>();  // never destroyed: the scene's cameras leave it at exit
    return *all;
}
} // namespace

void Camera::Awake() { Cameras().push_back(this); }

Camera::~Camera() {
    auto& all = Cameras();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Camera* Camera::main() { return Cameras().empty() ? nullptr : Cameras().front(); }

void Camera::FrameBoard(float width, float height, float left, float right, float bottom, float top) {
    _framed = true;
    const float f[6] = {width, height, left, right, bottom, top};
    std::copy(f, f + 6, _frame);
    // Clearing the remembered window size makes Refit recompute even if the window is unchanged.
    _fitW = _fitH = 0;
    Refit();
}

void Camera::Refit() {
    if (!_framed || (_fitW == Screen::width() && _fitH == Screen::height())) return;
    _fitW = Screen::width();
    _fitH = Screen::height();
    const float aspect = static_cast<float>(_fitW) / static_cast<float>(_fitH);
    const float w = _frame[0], h = _frame[1], l = _frame[2], r = _frame[3], b = _frame[4], t = _frame[5];
    // Takes the larger half height so that both directions fit: 18 by 8 cells without margins at
    // aspect 2 need max(4, 4.5) = 4.5.
    orthographicSize = std::max((h + b + t) / 2, (w + l + r) / (2 * aspect));
    // Unequal margins shift the centre: width 18 with margins 2 left and 4 right gives x = 10.
    if (gameObject) gameObject->SetPosition({(w + r - l) / 2, (h + t - b) / 2, -10});
}

Vec2 Camera::Center() const {
    const Vec3 p = gameObject ? gameObject->Position() : Vec3{};
    return {p.x, p.y};
}

float Camera::PixelsPerUnit() const { return Screen::height() / (2 * orthographicSize); }

Vec2 Camera::WorldToScreenPoint(const Vec3& world) const {
    const float ppu = PixelsPerUnit();
    const Vec2 c = Center();
    return {(world.x - c.x) * ppu + Screen::width() / 2.0f, Screen::height() / 2.0f - (world.y - c.y) * ppu};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const float ppu = PixelsPerUnit();
    const Vec2 c = Center();
    return {(screen.x - Screen::width() / 2.0f) / ppu + c.x, (Screen::height() / 2.0f - screen.y) / ppu + c.y, 0};
}

Rect Camera::ViewRect() const {
    const float halfH = orthographicSize, halfW = orthographicSize * Screen::width() / Screen::height();
    const Vec2 c = Center();
    return {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

} // namespace engine
