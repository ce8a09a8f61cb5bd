#pragma once

#include "engine/Component.h"
#include "engine/ui/Rect.h"

#include <vector>

namespace engine {

// The root of a tree of widgets. The 1920 × 1080 reference canvas is scaled uniformly to the window:
// the shorter side fits, the longer side gains room, so nothing is distorted. Canvas coordinates have
// their origin at the centre of the screen, y up; canvases draw in ascending `sortingOrder`.
class Canvas : public Component {
public:
    static constexpr float referenceWidth = 1920;
    static constexpr float referenceHeight = 1080;

    int sortingOrder = 0;

    void Awake() override;
    ~Canvas() override;

    // Pixels per canvas unit at the current screen size.
    static float ScaleFactor();
    // The canvas size in canvas units at the current screen size.
    static Vec2 Size();
    static Vec2 ScreenToCanvas(Vec2 screenPx);
    static Vec2 CanvasToScreen(Vec2 canvas);
    // The canvases of the scene, sorted by sortingOrder (stable by creation order).
    static const std::vector<Canvas*>& All();
};

} // namespace engine
