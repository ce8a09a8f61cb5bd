/*
 * Owns the game objects and walks them as a tree. _owned decides how long each object lives, while
 * _roots and the child lists only point at objects and give the order the queries follow. Destroy
 * takes an object out of the hierarchy and stops its routines and tweens before giving up
 * ownership.
 */
#include "engine/Scene.h"

#include "engine/Routines.h"
#include "engine/Tweens.h"

#include <algorithm>

namespace engine {

Scene& Scene::Current() {
    static Scene scene;
    return scene;
}

GameObject* Scene::Create(const std::string& name, GameObject* parent) {
    _owned.push_back(std::make_unique<GameObject>(name));
    GameObject* g = _owned.back().get();
    g->_parent = parent;
    (parent ? parent->_children : _roots).push_back(g);
    return g;
}

// Takes children from the back; the loop ends because each call detaches its child from this list.
void Scene::Destroy(GameObject* obj) {
    if (!obj) return;
    while (!obj->_children.empty()) Destroy(obj->_children.back());
    obj->DetachFromParent();
    Tweens::KillTweensOf(obj);
    for (auto& c : obj->_components) {
        Routines::Instance().StopOwnedBy(c.get());
        Tweens::KillTweensOf(c.get());
    }
    obj->_active = false;  // skipped by the rest of the frame while it waits to be freed
    auto it = std::find_if(_owned.begin(), _owned.end(), [obj](const auto& p) { return p.get() == obj; });
    if (it == _owned.end()) return;
    // When deferring, ownership moves to _destroyed and the erase removes an empty pointer;
    // otherwise the erase itself frees the object.
    if (_deferDestroy) _destroyed.push_back(std::move(*it));
    _owned.erase(it);
}

void Scene::DeferDestroy(bool defer) {
    _deferDestroy = defer;
    if (!defer) _destroyed.clear();
}

void Scene::Clear() {
    Routines::Instance().Clear();
    Tweens::Instance().Clear();
    _roots.clear();
    // Children first, so no component outlives the object it points at.
    while (!_owned.empty()) _owned.pop_back();
    _destroyed.clear();
}

// True means the visitor asked to stop, and it passes straight up. An inactive object returns
// false before its children are reached, so its whole subtree is skipped unless inactive ones are
// included.
bool Scene::Walk(GameObject* g, const std::function<bool(GameObject*)>& visit, bool includeInactive) const {
    if (!includeInactive && !g->activeSelf()) return false;
    if (visit(g)) return true;
    for (size_t i = 0; i < g->_children.size(); ++i)
        if (Walk(g->_children[i], visit, includeInactive)) return true;
    return false;
}

void Scene::ForEachUntil(const std::function<bool(GameObject*)>& visit, bool includeInactive) const {
    for (size_t i = 0; i < _roots.size(); ++i)
        if (Walk(_roots[i], visit, includeInactive)) return;
}

void Scene::ForEach(const std::function<void(GameObject*)>& visit, bool includeInactive) const {
    ForEachUntil([&](GameObject* g) {
        visit(g);
        return false;
    }, includeInactive);
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    ForEach([&](GameObject* g) {
        if (g->tag == tag) out.push_back(g);
    }, false);
    return out;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    GameObject* found = nullptr;
    // The assignment yields a non-null pointer, so the first match ends the walk.
    ForEachUntil([&](GameObject* g) { return g->tag == tag ? (found = g) != nullptr : false; }, false);
    return found;
}

GameObject* Scene::Find(const std::string& name, bool includeInactive) const {
    GameObject* found = nullptr;
    ForEachUntil([&](GameObject* g) { return g->name == name ? (found = g) != nullptr : false; }, includeInactive);
    return found;
}

} // namespace engine
