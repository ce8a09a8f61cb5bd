/*
 * Turns raw pointer and key events into calls on interface components. A press is raycast to a
 * widget and offered up its ancestors until a handler takes it; moves past a threshold may turn it
 * into a drag, and the release ends the drag and may make a click. Keys go to the focused text
 * field before the registered handlers. All of it works on one shared InputState, so events must
 * arrive in the order they happened.
 */
#include "engine/Input.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyFocus.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace engine {

namespace {
// One press from down to up. pressHit is the widget under the press, while pressObject is the
// object whose component took it, which may be an ancestor. Both press and drag stay null when
// nobody accepts.
struct PointerState {
    bool held = false;
    bool dragging = false;
    Vec2 canvas;
    Vec2 pressCanvas;
    GameObject* pressHit = nullptr;
    GameObject* pressObject = nullptr;
    // The components that took the press and the drag (each a pointer handler).
    Component* press = nullptr;
    Component* drag = nullptr;
};

struct InputState {
    PointerState pointer;
    InputField* focus = nullptr;
    // Handlers are kept with their ids in the order added. Both lists draw ids from nextKeyId, so
    // an id names one handler across the two.
    std::vector<std::pair<int, std::function<bool(int)>>> keyHandlers;
    std::vector<std::pair<int, std::function<void(int)>>> keyUpHandlers;
    int nextKeyId = 1;
    InputDevice device = InputDevice::Pointer;
    int pads = 0;
    std::function<void()> startTextInput, stopTextInput;
};

InputState& S() {
    static auto* s = new InputState();  // never destroyed, like every state the scene's components reach
    return *s;
}

// An object counts as being under itself; a null g gives false.
bool IsUnder(const GameObject* g, const GameObject* ancestor) {
    for (; g; g = g->parent())
        if (g == ancestor) return true;
    return false;
}

// Depth first from the last drawn widget back; `clip` narrows under every mask. Each widget is placed from
// its parent's placement (`parent`, null when the parent has no rectangle) and its ancestors' scale `scale`.
GameObject* HitIn(GameObject* g, Vec2 p, Rect clip, bool clipped, const RectTransform::Placement* parent,
                  Vec3 scale) {
    if (!g->activeSelf()) return nullptr;
    const auto& kids = g->children();
    const Graphic* graphic = g->GetComponent<Graphic>();
    const bool target = graphic && graphic->enabled && graphic->raycastTarget;
    // A widget without children that takes no pointer is never hit: no need to place it.
    if (kids.empty() && !target) return nullptr;
    const Vec3& own = g->transform.localScale;
    // Includes this widget's own scale from here on; clip and scale are passed by value, so
    // siblings are not affected.
    scale = {scale.x * own.x, scale.y * own.y, scale.z * own.z};
    const RectTransform* rt = RectTransform::Of(g);
    RectTransform::Placement placed;
    if (rt) placed = rt->PlacedIn(parent, {scale.x, scale.y});
    if (rt && g->GetComponent<RectMask>()) {
        const Rect r = placed.CanvasRect();
        // The first mask sets the clip and deeper ones intersect it. The flag tells "no mask yet"
        // apart from an empty intersection, which must hit nothing.
        clip = clipped ? clip.Intersect(r) : r;
        clipped = true;
    }
    // A point outside the clip rules out the whole subtree, children included.
    if (clipped && !clip.Contains(p)) return nullptr;
    // Children are tried before the widget itself because they are drawn over it. A child may lie
    // outside its parent's rectangle and still be hit unless a mask cuts it off.
    for (size_t i = kids.size(); i-- > 0;)
        if (GameObject* hit = HitIn(kids[i], p, clip, clipped, rt ? &placed : nullptr, scale)) return hit;
    if (target && rt && placed.CanvasRect().Contains(p)) return g;
    return nullptr;
}

// The first component from `from` up that handles the pointer and accepts, or null.
template <class F> Component* FirstHandler(GameObject* from, F&& accepts, GameObject** owner = nullptr) {
    for (GameObject* g = from; g; g = g->parent()) {
        for (const auto& c : g->components()) {
            if (!c->isActiveAndEnabled()) continue;
            PointerHandler* h = c->pointerHandler();
            // accepts is usually the event call itself, so handlers that decline have still been
            // called on the way up.
            if (h && accepts(*h)) {
                if (owner) *owner = g;
                return c.get();
            }
        }
    }
    return nullptr;
}

// Needs a component that has a pointer handler, such as one returned by FirstHandler.
PointerHandler& Handler(Component* c) { return *c->pointerHandler(); }

// delta is measured from the stored pointer position and pressCanvas is read from the same state,
// so build the event before either is overwritten.
PointerEvent MakeEvent(Vec2 canvas, GameObject* hit) {
    PointerState& p = S().pointer;
    PointerEvent e;
    e.canvas = canvas;
    e.screen = Canvas::CanvasToScreen(canvas);
    e.delta = canvas - p.canvas;
    e.pressCanvas = p.pressCanvas;
    e.hit = hit;
    return e;
}

bool Alive(const Component* c) { return c && c->isActiveAndEnabled(); }
} // namespace

GameObject* Input::Raycast(Vec2 canvas) {
    const auto& canvases = Canvas::All();
    for (size_t i = canvases.size(); i-- > 0;) {
        Canvas* c = canvases[i];
        if (!c->isActiveAndEnabled()) continue;
        GameObject* top = c->gameObject;
        // A canvas may sit below another object: the walk then starts from that parent's placement
        // and accumulated scale, since HitIn applies only the scales from the canvas object down.
        const RectTransform* above = top->parent() ? RectTransform::Of(top->parent()) : nullptr;
        const RectTransform::Placement outer =
            above ? RectTransform::Placement{above->size(), above->pivot, above->PivotOnCanvas(), above->LossyScale()}
                  : RectTransform::Placement{};
        const Vec3 scale = top->parent() ? top->parent()->LossyScale() : Vec3{1, 1, 1};
        if (GameObject* hit = HitIn(top, canvas, {}, false, above ? &outer : nullptr, scale)) return hit;
    }
    return nullptr;
}

void Input::PointerDownCanvas(Vec2 canvas) {
    S().device = InputDevice::Pointer;
    PointerState& p = S().pointer;
    // A second press without a release first finishes the earlier one at its last position, so its
    // handlers get their ending calls.
    if (p.held) PointerUpCanvas(p.canvas);
    GameObject* hit = Raycast(canvas);
    p = PointerState{};
    p.held = true;
    // Set before MakeEvent, so the press event has a zero delta.
    p.canvas = p.pressCanvas = canvas;
    p.pressHit = hit;
    const PointerEvent e = MakeEvent(canvas, hit);
    p.press = FirstHandler(hit, [&](PointerHandler& h) { return h.OnPointerDown(e); }, &p.pressObject);
    // Read after OnPointerDown, so a field that takes the focus in that call is compared as the
    // current one. A press taken by anything else, or by nothing, drops the focus.
    InputField* focus = S().focus;
    if (focus && p.press != focus) SetFocus(nullptr);
    if (p.press && Handler(p.press).DragsAtOnce()) {
        p.drag = p.press;
        p.dragging = Handler(p.press).OnBeginDrag(e);
        // A refused immediate drag leaves dragging false, so a later move past the threshold can
        // still start one.
        if (!p.dragging) p.drag = nullptr;
    }
}

void Input::PointerMoveCanvas(Vec2 canvas) {
    PointerState& p = S().pointer;
    if (!p.held) {
        p.canvas = canvas;
        return;
    }
    const PointerEvent e = MakeEvent(canvas, p.pressHit);
    const Vec2 moved = canvas - p.pressCanvas;
    // The distance is taken from the press point, not the last move: with a threshold of 12, (6,
    // 8) is 10 and no drag, (9, 12) is 15 and starts one. While nobody accepts, later moves beyond
    // the threshold ask again.
    if (!p.dragging && std::hypot(moved.x, moved.y) > dragThreshold) {
        p.drag = FirstHandler(p.pressHit, [&](PointerHandler& h) { return h.OnBeginDrag(e); });
        p.dragging = p.drag != nullptr;
        if (p.dragging && p.press && p.press != p.drag) {
            // Another component took the drag, so the press is cancelled and forgotten; the
            // release then sends it neither an up nor a click. When the same component has both,
            // it keeps the press.
            if (Alive(p.press)) Handler(p.press).OnPointerCancel();
            p.press = nullptr;
        }
    }
    // The move that starts a drag is also delivered as its first OnDrag.
    if (p.dragging && Alive(p.drag)) Handler(p.drag).OnDrag(e);
    p.canvas = canvas;
}

void Input::PointerUpCanvas(Vec2 canvas) {
    PointerState& p = S().pointer;
    if (!p.held) return;
    // A release elsewhere counts as a move first, so a drag gets its final position and a jump
    // past the threshold does not become a click.
    if (canvas != p.canvas) PointerMoveCanvas(canvas);
    GameObject* hit = Raycast(canvas);
    const PointerEvent e = MakeEvent(canvas, hit);
    // The state is copied and cleared before handlers run, so a handler sees the pointer as
    // released and may start a new press without it being wiped afterwards.
    PointerState done = p;
    p = PointerState{};
    p.canvas = canvas;
    if (done.dragging && Alive(done.drag)) Handler(done.drag).OnEndDrag(e);
    if (done.press && Alive(done.press)) {
        Handler(done.press).OnPointerUp(e);
        // A click needs the release on the object that took the press or on something below it;
        // the exact widget pressed does not matter.
        const bool stillOver = hit && IsUnder(hit, done.pressObject);
        // Checked again because OnPointerUp may have disabled the component.
        if (stillOver && !done.dragging && Alive(done.press)) Handler(done.press).OnPointerClick(e);
    }
}

void Input::Wheel(float notches) {
    if (notches == 0) return;
    // Uses the last stored position, which PointerMoveCanvas also records while nothing is held.
    FirstHandler(Raycast(S().pointer.canvas), [&](PointerHandler& h) { return h.OnScroll(notches); });
}

void Input::ClickCanvas(Vec2 p) {
    PointerDownCanvas(p);
    PointerUpCanvas(p);
}

void Input::PointerDown(float x, float y) { PointerDownCanvas(Canvas::ScreenToCanvas({x, y})); }
void Input::PointerMove(float x, float y) { PointerMoveCanvas(Canvas::ScreenToCanvas({x, y})); }
void Input::PointerUp(float x, float y) { PointerUpCanvas(Canvas::ScreenToCanvas({x, y})); }

bool Input::pointerHeld() { return S().pointer.held; }
Vec2 Input::pointerCanvas() { return S().pointer.canvas; }

int Input::AddKeyHandler(std::function<bool(int)> handler) {
    const int id = S().nextKeyId++;
    S().keyHandlers.emplace_back(id, std::move(handler));
    return id;
}

int Input::AddKeyUpHandler(std::function<void(int)> handler) {
    const int id = S().nextKeyId++;
    S().keyUpHandlers.emplace_back(id, std::move(handler));
    return id;
}

void Input::RemoveKeyHandler(int id) {
    std::erase_if(S().keyHandlers, [id](const auto& h) { return h.first == id; });
    std::erase_if(S().keyUpHandlers, [id](const auto& h) { return h.first == id; });
}

void Input::KeyUp(int key) {
    // Copied so that handlers can add or remove handlers during the loop.
    const auto handlers = S().keyUpHandlers;
    for (const auto& [id, handler] : handlers) handler(key);
}

InputDevice Input::lastDevice() { return S().device; }

void Input::SetPadCount(int count) {
    S().pads = std::max(0, count);
    if (S().pads == 0 && S().device == InputDevice::Pad) S().device = InputDevice::Keys;
}

int Input::padCount() { return S().pads; }

bool Key::Repeats(int key) {
    switch (key) {
    case Left: case Right: case Up: case Down: case PadLeft: case PadRight: case PadUp: case PadDown:
    case Backspace: case Delete: case Tab: case BackTab: case 'w': case 'a': case 's': case 'd': return true;
    default: return false;
    }
}

InputField* Input::focused() { return S().focus; }

void Input::SetFocus(InputField* field) {
    InputField* old = S().focus;
    if (old == field) return;
    // Stored before EndEdit, so a call from there asking for the same focus returns at once.
    S().focus = field;
    if (old) old->EndEdit();
    // The hooks run only when focus goes from none to a field or back to none; switching between
    // fields calls neither.
    if (field && !old && S().startTextInput) S().startTextInput();
    if (!field && S().stopTextInput) S().stopTextInput();
}

void Input::KeyDown(int key) {
    S().device = Key::IsPad(key) ? InputDevice::Pad : InputDevice::Keys;
    if (InputField* f = S().focus; f && f->HandleKey(key)) return;
    // Copy: a handler may add or remove handlers.
    const auto handlers = S().keyHandlers;
    // Runs over the copy, so a handler removed by an earlier one is still offered this key.
    for (const auto& [id, handler] : handlers)
        if (handler(key)) return;
}

void Input::TextInput(const std::string& utf8) {
    // Without a focused field the text is dropped.
    if (InputField* f = S().focus) f->Append(utf8);
}

void Input::SetTextInputHooks(std::function<void()> start, std::function<void()> stop) {
    S().startTextInput = std::move(start);
    S().stopTextInput = std::move(stop);
}

void Input::Reset() {
    // The focused field is dropped without EndEdit, but the stop hook still runs so that the
    // window's text input ends.
    if (S().focus && S().stopTextInput) S().stopTextInput();
    auto hooks = std::make_pair(std::move(S().startTextInput), std::move(S().stopTextInput));
    KeyFocus::Reset();
    const int pads = S().pads;  // the controllers plugged in stay plugged in
    // Handler ids start from 1 again, so ids handed out earlier must not be used after a reset.
    // The hooks were moved out above and are put back below, because they belong to the window and
    // are not set again here.
    S() = InputState{};
    S().pads = pads;
    S().startTextInput = std::move(hooks.first);
    S().stopTextInput = std::move(hooks.second);
}

} // namespace engine
