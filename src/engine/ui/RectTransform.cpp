/*
 * Works out where a widget lies by walking up its parents on each call; nothing is cached. Size
 * follows from the parent's size, and the pivot from the parent's rectangle, scale and own pivot.
 * CanvasRect combines these into canvas units, and CanvasToLocal goes the other way.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace engine {

RectTransform* RectTransform::Of(const GameObject* obj) { return obj ? obj->GetComponent<RectTransform>() : nullptr; }

const RectTransform* RectTransform::ParentRect() const {
    return gameObject && gameObject->parent() ? Of(gameObject->parent()) : nullptr;
}

Vec2 RectTransform::size() const {
    const RectTransform* p = ParentRect();
    const Vec2 parentSize = p ? p->size() : Canvas::Size();
    // Equal anchors leave just sizeDelta; anchors 0 and 1 with a sizeDelta of -20 in a parent 300
    // wide give 280.
    return {(anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y};
}

Rect RectTransform::rect() const {
    const Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::LossyScale() const {
    const Vec3 s = gameObject ? gameObject->LossyScale() : Vec3{1, 1, 1};
    return {s.x, s.y};
}

Vec2 RectTransform::PivotOnCanvas() const {
    const RectTransform* p = ParentRect();
    const Vec3 local = gameObject ? gameObject->transform.localPosition : Vec3{};
    // Canvas coordinates start at the centre, so a root's local position already is its pivot
    // there.
    if (!p) return {local.x, local.y};
    // Anchor point in the parent's local space, then the offset, then into canvas space.
    const Rect pr = p->rect();
    const Vec2 aMin{pr.x + anchorMin.x * pr.w, pr.y + anchorMin.y * pr.h};
    const Vec2 aMax{pr.x + anchorMax.x * pr.w, pr.y + anchorMax.y * pr.h};
    // The pivot also picks the point between the anchors. A parent 300 wide with a centred pivot
    // spans -150 to 150; anchors 0 and 1 with pivot 0.5 meet at 0, and the local position is added
    // to that.
    const Vec2 inParent{aMin.x + (aMax.x - aMin.x) * pivot.x + local.x, aMin.y + (aMax.y - aMin.y) * pivot.y + local.y};
    const Vec2 ps = p->LossyScale();
    const Vec2 pp = p->PivotOnCanvas();
    return {pp.x + inParent.x * ps.x, pp.y + inParent.y * ps.y};
}

Rect RectTransform::CanvasRect() const {
    const Rect r = rect();
    const Vec2 s = LossyScale();
    const Vec2 p = PivotOnCanvas();
    float x0 = p.x + r.x * s.x, x1 = p.x + r.xMax() * s.x;
    float y0 = p.y + r.y * s.y, y1 = p.y + r.yMax() * s.y;
    // A negative scale mirrors the edges; swapping them keeps the size from going negative.
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::CanvasToLocal(Vec2 canvas) const {
    const Vec2 p = PivotOnCanvas();
    const Vec2 s = LossyScale();
    // A zero scale cannot be inverted, so that axis yields 0.
    return {s.x != 0 ? (canvas.x - p.x) / s.x : 0, s.y != 0 ? (canvas.y - p.y) / s.y : 0};
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    if (gameObject) gameObject->transform.localPosition = {};
}

void RectTransform::Place(Vec2 anchor, Vec2 widgetSize, Vec2 offset, Vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    sizeDelta = widgetSize;
    pivot = pivotAt;
    if (gameObject) gameObject->transform.localPosition = {offset.x, offset.y, 0};
}

} // namespace engine
