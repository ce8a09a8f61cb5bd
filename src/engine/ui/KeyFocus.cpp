/*
 * Keeps one focused control for the whole program and moves it among the controls of a given
 * window. Targets works out the reading order afresh on each call, and the focus counts only if it
 * is found in that list. Move also scrolls the newly focused control into view.
 */
#include "engine/ui/KeyFocus.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {

namespace {
Selectable*& Focused() {
    static Selectable* focused = nullptr;
    return focused;
}

// An inactive object ends the walk for its whole subtree, while a disabled control is left out
// alone and its children are still visited.
void Collect(GameObject* g, std::vector<Selectable*>& out) {
    if (!g->activeSelf()) return;
    if (auto* s = g->GetComponent<Selectable>(); s && s->enabled && s->interactable) out.push_back(s);
    for (GameObject* child : g->children())
        Collect(child, out);
}
} // namespace

std::vector<Selectable*> KeyFocus::Targets(GameObject* root) {
    std::vector<Selectable*> out;
    if (root && root->activeInHierarchy()) Collect(root, out);
    // From the top down; controls whose centres lie within rowHeight of a row's first one share its row,
    // and a row reads from the left.
    constexpr float rowHeight = 40;
    auto centre = [](const Selectable* s) {
        const RectTransform* rt = RectTransform::Of(s->gameObject);
        return rt ? rt->CanvasRect().center() : Vec2{};
    };
    std::stable_sort(out.begin(), out.end(),
                     [&](const Selectable* a, const Selectable* b) { return centre(a).y > centre(b).y; });
    // The row is measured from its first control, not from the previous one: centres at y 300, 270
    // and 255 give the rows {300, 270} and {255}, as 300 - 255 = 45 is over 40. The first control
    // is 0 away from itself, so each pass takes at least one.
    for (auto row = out.begin(); row != out.end();) {
        const float top = centre(*row).y;
        const auto end =
            std::find_if(row, out.end(), [&](const Selectable* s) { return top - centre(s).y > rowHeight; });
        std::stable_sort(row, end,
                         [&](const Selectable* a, const Selectable* b) { return centre(a).x < centre(b).x; });
        row = end;
    }
    return out;
}

Selectable* KeyFocus::Current(GameObject* root) {
    const auto targets = Targets(root);
    return std::find(targets.begin(), targets.end(), Focused()) != targets.end() ? Focused() : nullptr;
}

Selectable* KeyFocus::Current() {
    return Focused();
}

void KeyFocus::Set(Selectable* control) {
    Focused() = control;
}

bool KeyFocus::Move(GameObject* root, int step) {
    const auto targets = Targets(root);
    if (targets.empty()) return false;
    const auto n = static_cast<int>(targets.size());
    const auto at = std::find(targets.begin(), targets.end(), Focused());
    // The double modulo keeps a backward step in range: with 5 targets, -1 from index 0 gives (-1
    // + 5) % 5 = 4.
    int i = 0;
    if (at == targets.end())
        i = step >= 0 ? 0 : n - 1;
    else
        i = ((static_cast<int>(at - targets.begin()) + step) % n + n) % n;
    Focused() = targets[static_cast<size_t>(i)];
    Reveal(Focused());
    return true;
}

bool KeyFocus::Submit(GameObject* root) {
    Selectable* s = Current(root);
    return s && s->Submit();
}

bool KeyFocus::Step(GameObject* root, int direction) {
    Selectable* s = Current(root);
    return s && s->Step(direction);
}

void KeyFocus::Reveal(Selectable* control) {
    const RectTransform* rt = control ? RectTransform::Of(control->gameObject) : nullptr;
    if (!rt) return;
    // The nearest scroll view above the control takes the request; outer ones are not asked.
    for (GameObject* g = control->gameObject->parent(); g; g = g->parent())
        if (auto* scroll = g->GetComponent<ScrollRect>()) return scroll->Reveal(rt->CanvasRect());
}

void KeyFocus::Reset() {
    Focused() = nullptr;
}

} // namespace engine
