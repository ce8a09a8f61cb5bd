/*
 * Moves a content rectangle under a viewport by writing the content's local position. Drags, wheel
 * notches, glides and Reveal go through ScrollBy, which ends in Clamp, so the bounds are kept in
 * one place. OnDrag builds up the velocity that Update spends once the drag is over, and Clamp
 * zeroes it on an axis it had to correct. Canvas y grows upward, so yMax is the top edge.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

RectTransform* ScrollRect::View() const { return viewport ? viewport : RectTransform::Of(gameObject); }

bool ScrollRect::OnBeginDrag(const PointerEvent&) {
    if (!content) return false;
    _dragging = true;
    _velocity = {};
    return true;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    ScrollBy(e.delta);
    const float dt = Clock::UnscaledDeltaTime();
    // Averaging with the old speed keeps one jerky event from deciding the flick: from rest, 10
    // units in 0.02 s is 500 per second and stores 250. A zero frame time would divide by zero.
    if (dt > 0) _velocity = _velocity * 0.5f + Vec2{e.delta.x / dt, e.delta.y / dt} * 0.5f;
}

void ScrollRect::OnEndDrag(const PointerEvent&) { _dragging = false; }

void ScrollRect::ScrollBy(Vec2 d) {
    if (!content || !content->gameObject) return;
    const Vec2 s = content->LossyScale();
    Vec3& p = content->gameObject->transform.localPosition;
    // Canvas units become local ones: at a scale of 2, an offset of 10 moves the content by 5.
    if (horizontal && s.x != 0) p.x += d.x / s.x;
    if (vertical && s.y != 0) p.y += d.y / s.y;
    Clamp();
}

void ScrollRect::Reveal(Rect r) {
    const RectTransform* view = View();
    if (!view) return;
    const Rect v = view->CanvasRect();
    Vec2 d{};
    if (r.yMax() > v.yMax()) d.y = v.yMax() - r.yMax();
    else if (r.y < v.y) d.y = v.y - r.y;
    if (r.x < v.x) d.x = v.x - r.x;
    else if (r.xMax() > v.xMax()) d.x = v.xMax() - r.xMax();
    _velocity = {};
    ScrollBy(d);
}

void ScrollRect::Update() {
    if (_dragging || !content) return;
    if (std::abs(_velocity.x) < 1 && std::abs(_velocity.y) < 1) return;
    const float dt = Clock::UnscaledDeltaTime();
    ScrollBy(_velocity * dt);
    // Raising to dt makes the slowdown independent of the frame rate: two frames of half a second
    // leave the same 0.135 as one of a second.
    _velocity = _velocity * std::pow(decelerationRate, dt);
}

bool ScrollRect::OnScroll(float notches) {
    if (!content || _dragging) return false;
    _velocity = {};
    ScrollBy(vertical ? Vec2{0, -notches * wheelStep} : Vec2{notches * wheelStep, 0});
    return true;
}

bool ScrollRect::Animating() const {
    return !_dragging && content && (std::abs(_velocity.x) >= 1 || std::abs(_velocity.y) >= 1);
}

void ScrollRect::Clamp() {
    const RectTransform* view = View();
    if (!content || !view || !content->gameObject) return;
    const Rect c = content->CanvasRect(), v = view->CanvasRect();
    Vec2 fix{};
    // Short content is pinned to the top; taller content may leave no gap at either end: with its
    // bottom at 20 and the view's at 0, the fix is -20.
    if (c.h <= v.h) fix.y = v.yMax() - c.yMax();
    else if (c.yMax() < v.yMax()) fix.y = v.yMax() - c.yMax();
    else if (c.y > v.y) fix.y = v.y - c.y;
    if (c.w <= v.w) fix.x = v.x - c.x;
    else if (c.x > v.x) fix.x = v.x - c.x;
    else if (c.xMax() < v.xMax()) fix.x = v.xMax() - c.xMax();
    const Vec2 s = content->LossyScale();
    Vec3& p = content->gameObject->transform.localPosition;
    if (vertical && s.y != 0) p.y += fix.y / s.y;
    if (horizontal && s.x != 0) p.x += fix.x / s.x;
    if (fix.y != 0) _velocity.y = 0;
    if (fix.x != 0) _velocity.x = 0;
}

void ScrollRect::ToStart() {
    _velocity = {};
    if (!content || !content->gameObject) return;
    Vec3& at = content->gameObject->transform.localPosition;
    (vertical ? at.y : at.x) = 0;
}

void ScrollRect::SetVerticalNormalizedPosition(float t) {
    const RectTransform* view = View();
    if (!content || !view || !content->gameObject) return;
    const Rect c = content->CanvasRect(), v = view->CanvasRect();
    // For a view from 0 to 100 and content 300 high, the range is 200 and t = 0.25 wants the top
    // at 250.
    const float range = c.h - v.h;
    if (range <= 0) return Clamp();
    // At t = 1 the content's top meets the viewport's top; at 0 its bottom meets the bottom.
    const float wantTop = v.yMax() + (1 - t) * range;
    const Vec2 s = content->LossyScale();
    if (s.y != 0) content->gameObject->transform.localPosition.y += (wantTop - c.yMax()) / s.y;
    Clamp();
}

float ScrollRect::verticalNormalizedPosition() const {
    const RectTransform* view = View();
    if (!content || !view) return 1;
    const Rect c = content->CanvasRect(), v = view->CanvasRect();
    const float range = c.h - v.h;
    return range <= 0 ? 1 : 1 - (c.yMax() - v.yMax()) / range;
}

} // namespace engine
