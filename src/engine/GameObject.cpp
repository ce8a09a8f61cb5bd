/*
 * Keeps scene objects in a tree and their active state, sibling order and component bookkeeping in
 * step. Moves and activations share one sequence: note the old _live, change the tree or flag, let
 * Relive refresh the marks of the subtree, then let PropagateActive tell the components. World
 * positions are not stored but worked out from the ancestors on request. Parentless objects use
 * the current scene's root list as their sibling list.
 */
#include "engine/GameObject.h"

#include "engine/Log.h"
#include "engine/Routines.h"
#include "engine/Scene.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(std::string objName) : name(std::move(objName)) {}

GameObject::~GameObject() {
    for (auto& c : _components) Routines::Instance().StopOwnedBy(c.get());
    // Components and their types' instance lists were filled in the same order. Objects mostly go in the
    // reverse order of their making (a scene cleared, a window's widgets): looked for from the newest.
    for (size_t i = 0; i < _counts.size(); ++i) {
        auto& live = _counts[i]->live;
        // base() of a reverse iterator points one past the element found, hence the - 1.
        live.erase(std::find(live.rbegin(), live.rend(), _components[i].get()).base() - 1);
    }
}

void GameObject::CountUpdating(Component* c) {
    if (!_inScene) {
        ++_updating;
        return;
    }
    auto& list = Scene::Current()._updating;
    auto at = list.end();
    // The first updating component goes at the end. A later one steps back to just behind this
    // object's last entry: with A1, B1 listed, A2 makes A1, A2, B1.
    if (_updating++ > 0)
        while (at != list.begin() && (*(at - 1))->gameObject != this) --at;
    list.insert(at, c);
}

void GameObject::Relive() {
    const bool live = _active && (!_parent || _parent->_live);
    // A child's mark depends only on its own flag and this mark, so an unchanged mark ends the
    // walk for the whole subtree.
    if (live == _live) return;
    _live = live;
    ++changes;
    for (GameObject* child : _children)
        child->Relive();
}

void GameObject::PropagateActive(bool wasActive) {
    const bool nowActive = _live;
    if (wasActive == nowActive) return;
    // By index: a handler may add components or children.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (nowActive) {
            c->OnEnable();
        } else {
            // Routines stop before OnDisable runs, so the handler finds none of this component's
            // earlier ones going.
            Routines::Instance().StopOwnedBy(c);
            c->OnDisable();
        }
    }
    // Inactive children stay as they are (inactive); the others follow this object.
    for (size_t i = 0; i < _children.size(); ++i)
        if (_children[i]->_active) _children[i]->PropagateActive(wasActive);
}

void GameObject::SetActive(bool active) {
    if (_active == active) return;
    const bool wasActive = _live;
    _active = active;
    // The whole subtree is marked before the first handler runs, so handlers read the new
    // activeInHierarchy everywhere. Under an inactive parent _live stays false and no handler is
    // called.
    Relive();
    PropagateActive(wasActive);
}

// Leaves the object in no sibling list and its _live mark stale; the caller must list it again and
// call Relive.
void GameObject::DetachFromParent() {
    ++changes;
    auto& list = _parent ? _parent->_children : Scene::Current()._roots;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    _parent = nullptr;
}

void GameObject::SetParent(GameObject* newParent) {
    // The walk starts at newParent itself, so parenting an object to itself is refused too, before
    // anything has changed.
    for (const GameObject* g = newParent; g; g = g->_parent) {
        if (g == this) {
            Log::Error("cannot move \"" + name + "\" under itself or its own child");
            return;
        }
    }
    const bool wasActive = _live;
    DetachFromParent();
    // The local transform is kept, so the world position can change with the parent.
    _parent = newParent;
    (newParent ? newParent->_children : Scene::Current()._roots).push_back(this);
    TakeLastPlace();
    Relive();
    PropagateActive(wasActive);
}

void GameObject::SetAsLastSibling() {
    ++changes;
    auto& list = _parent ? _parent->_children : Scene::Current()._roots;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.push_back(this);
    TakeLastPlace();
}

void GameObject::SetSiblingIndex(int index) {
    ++changes;
    auto& list = _parent ? _parent->_children : Scene::Current()._roots;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Clamped after the removal, so the index is the final position: in a, b, c, moving a to 5
    // gives 2 and the order b, c, a.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    // A place in the middle has no free number between its neighbours, so the whole list is
    // numbered afresh in order.
    for (GameObject* sibling : list) sibling->TakeLastPlace();
}

int GameObject::GetSiblingIndex() const {
    const auto& list = _parent ? _parent->_children : Scene::Current()._roots;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

GameObject* GameObject::Find(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (auto* ch : _children) {
        if (ch->name != head) continue;
        if (slash == std::string::npos) return ch;
        // Goes on to the next child of the same name when the rest of the path is missing under
        // this one.
        if (auto* found = ch->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Vec3 GameObject::LossyScale() const {
    Vec3 s{1, 1, 1};
    for (const GameObject* g = this; g; g = g->_parent) {
        s.x *= g->transform.localScale.x;
        s.y *= g->transform.localScale.y;
        s.z *= g->transform.localScale.z;
    }
    return s;
}

Vec3 GameObject::Position() const {
    if (!_parent) return transform.localPosition;
    const Vec3 ps = _parent->LossyScale();
    const Vec3& l = transform.localPosition;
    // The object's own scale plays no part: a parent at x 10 with scale 2 and a local x of 3 give
    // 16.
    return _parent->Position() + Vec3{l.x * ps.x, l.y * ps.y, l.z * ps.z};
}

void GameObject::SetPosition(const Vec3& world) {
    if (!_parent) {
        transform.localPosition = world;
        return;
    }
    const Vec3 ps = _parent->LossyScale();
    const Vec3 d = world - _parent->Position();
    // The inverse of Position: (16 - 10) / 2 gives back 3. An axis scaled to zero cannot be
    // inverted and gets 0.
    transform.localPosition = {ps.x ? d.x / ps.x : 0, ps.y ? d.y / ps.y : 0, ps.z ? d.z / ps.z : 0};
}

} // namespace engine
