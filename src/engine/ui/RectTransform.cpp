/*
 * Works out where a widget stands on the canvas from its own anchors, size and pivot and those of
 * its parents. The widget's own methods climb to the root on each call, while PlacedIn needs only
 * the parent's finished Placement. Both use the same helpers, so the two ways agree. Nothing is
 * cached, so a changed anchor or position counts from the next call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"

#include <cmath>

namespace engine {

RectTransform* RectTransform::Of(const GameObject* obj) { return obj ? obj->GetComponent<RectTransform>() : nullptr; }

// Looks at the direct parent only: below an object without a RectTransform, a widget is placed
// like a root.
const RectTransform* RectTransform::ParentRect() const {
    return gameObject && gameObject->parent() ? Of(gameObject->parent()) : nullptr;
}

namespace {
// With equal anchors the size is sizeDelta alone; anchors 0 and 1 in a parent 400 wide with a
// sizeDelta of -20 give 380.
Vec2 SizeIn(const RectTransform& r, Vec2 parentSize) {
    return {(r.anchorMax.x - r.anchorMin.x) * parentSize.x + r.sizeDelta.x,
            (r.anchorMax.y - r.anchorMin.y) * parentSize.y + r.sizeDelta.y};
}

Rect RectOf(Vec2 pivot, Vec2 s) { return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y}; }

// The pivot's point on the canvas from the parent's rectangle, pivot point and scale.
Vec2 OnCanvas(const RectTransform& r, Vec3 local, Rect pr, Vec2 pp, Vec2 ps) {
    // Anchor point in the parent's local space, then the offset, then into canvas space.
    const Vec2 aMin{pr.x + r.anchorMin.x * pr.w, pr.y + r.anchorMin.y * pr.h};
    const Vec2 aMax{pr.x + r.anchorMax.x * pr.w, pr.y + r.anchorMax.y * pr.h};
    // The widget's pivot also picks the point between the two anchors. With a parent from x -200,
    // 400 wide, anchors 0.25 and 0.75 lie at -100 and 100; pivot 0.5 gives 0 and a local x of 10
    // gives 10. A parent pivot at 300 with scale 2 puts it at 320.
    const Vec2 inParent{aMin.x + (aMax.x - aMin.x) * r.pivot.x + local.x, aMin.y + (aMax.y - aMin.y) * r.pivot.y + local.y};
    return {pp.x + inParent.x * ps.x, pp.y + inParent.y * ps.y};
}
} // namespace

Vec2 RectTransform::size() const {
    const RectTransform* p = ParentRect();
    return SizeIn(*this, p ? p->size() : Canvas::Size());
}

Rect RectTransform::rect() const { return RectOf(pivot, size()); }

Vec2 RectTransform::LossyScale() const {
    const Vec3 s = gameObject ? gameObject->LossyScale() : Vec3{1, 1, 1};
    return {s.x, s.y};
}

Vec2 RectTransform::PivotOnCanvas() const {
    const RectTransform* p = ParentRect();
    const Vec3 local = gameObject ? gameObject->transform.localPosition : Vec3{};
    if (!p) return {local.x, local.y};
    return OnCanvas(*this, local, p->rect(), p->PivotOnCanvas(), p->LossyScale());
}

Rect RectTransform::CanvasRect() const { return Placement{size(), pivot, PivotOnCanvas(), LossyScale()}.CanvasRect(); }

Rect RectTransform::VisibleCanvasRect() const {
    Rect visible = CanvasRect();
    // Starts at the parent, so a mask on the widget itself does not cut its own rectangle.
    for (const GameObject* g = gameObject ? gameObject->parent() : nullptr; g; g = g->parent()) {
        const RectTransform* mask = g->GetComponent<RectMask>() ? Of(g) : nullptr;
        if (!mask) continue;
        visible = visible.Intersect(mask->CanvasRect());
    }
    return visible;
}

// `scale` must already include this widget's own scale; its offset is scaled by the parent's
// alone.
RectTransform::Placement RectTransform::PlacedIn(const Placement* parent, Vec2 scale) const {
    const Vec3 local = gameObject ? gameObject->transform.localPosition : Vec3{};
    if (!parent) return {SizeIn(*this, Canvas::Size()), pivot, {local.x, local.y}, scale};
    return {SizeIn(*this, parent->size), pivot,
            OnCanvas(*this, local, RectOf(parent->pivot, parent->size), parent->onCanvas, parent->scale), scale};
}

Rect RectTransform::Placement::CanvasRect() const {
    const Rect r = RectOf(pivot, size);
    const Vec2 s = scale;
    const Vec2 p = onCanvas;
    float x0 = p.x + r.x * s.x, x1 = p.x + r.xMax() * s.x;
    float y0 = p.y + r.y * s.y, y1 = p.y + r.yMax() * s.y;
    // A negative scale mirrors the rectangle about its pivot and exchanges its edges; the swap
    // keeps width and height from going negative.
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::CanvasToLocal(Vec2 canvas) const {
    const Vec2 p = PivotOnCanvas();
    const Vec2 s = LossyScale();
    // An axis scaled to 0 has no inverse, so it gives 0, the pivot itself.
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
