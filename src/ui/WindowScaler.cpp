/*
 * Rescales the active fixed-size child windows each frame, working from sizeDelta, which the scale
 * does not alter, so repeated passes do not compound.
 */
#include "ui/WindowScaler.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/InterfaceSize.h"

void WindowScaler::Update() {
    for (engine::GameObject* window : gameObject->children()) {
        if (!window->activeSelf()) continue;
        const engine::RectTransform* rt = engine::RectTransform::Of(window);
        // Anchors that differ mean the window stretches with its parent, and sizeDelta is then not
        // its size.
        if (!rt || rt->anchorMin != rt->anchorMax) continue;
        const engine::Vec2 size = rt->sizeDelta;
        const float scale = InterfaceSize::WindowScale(size.x, size.y);
        engine::Vec3& s = window->transform.localScale;
        if (s.x != scale || s.y != scale) s = {scale, scale, s.z};
    }
}
