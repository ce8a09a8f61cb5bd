/*
 * Keeps the objects in _owned and reaches them in two ways: by walking the tree from _roots, or
 * through the _byTag index. Create, Destroy and Clear keep these in step and raise
 * GameObject::changes, by which FindObjectOfType knows that its remembered answer is stale. An
 * index list holds active and inactive objects in the order they were tagged, so tag queries
 * filter it, and sort it where order matters. Untagged objects are not indexed, and asking for
 * them walks the tree.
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
    g->_inScene = true;
    ++GameObject::changes;
    g->_parent = parent;
    // Live means active together with all ancestors, so a new object under an inactive parent
    // starts out not live.
    g->_live = !parent || parent->_live;
    (parent ? parent->_children : _roots).push_back(g);
    g->TakeLastPlace();
    return g;
}

// Works from the leaves up. The loop over the children relies on each nested call detaching its
// child from _children, and takes them from the back. Routines and tweens are stopped while the
// object and its components still exist, because they are found by those pointers.
void Scene::Destroy(GameObject* obj) {
    if (!obj) return;
    ++GameObject::changes;
    while (!obj->_children.empty()) Destroy(obj->_children.back());
    obj->DetachFromParent();
    Tweens::KillTweensOf(obj);
    for (auto& c : obj->_components) {
        Routines::Instance().StopOwnedBy(c.get());
        Tweens::KillTweensOf(c.get());
    }
    obj->_active = obj->_live = false;  // skipped by the rest of the frame while it waits to be freed
    Unindex(obj);
    obj->_inScene = false;  // out of every index and query from now on
    auto it = std::find_if(_owned.begin(), _owned.end(), [obj](const auto& p) { return p.get() == obj; });
    if (it == _owned.end()) return;
    // The move leaves an empty entry in _owned for the erase to remove. Without deferral the erase
    // itself frees the object, so obj must not be touched after it.
    if (_deferDestroy) _destroyed.push_back(std::move(*it));
    _owned.erase(it);
}

void Scene::DeferDestroy(bool defer) {
    _deferDestroy = defer;
    if (!defer) _destroyed.clear();
}

void Scene::Clear() {
    ++GameObject::changes;
    // Routines and tweens go before the objects, so none is left holding a pointer to a freed one.
    Routines::Instance().Clear();
    Tweens::Instance().Clear();
    _roots.clear();
    _byTag.clear();
    _updating.clear();
    // Children first, so no component outlives the object it points at.
    while (!_owned.empty()) _owned.pop_back();
    _destroyed.clear();
}

// Returns true once a visit asks to stop, which ends the walk at every level above. An inactive
// object hides its whole subtree, even children that are active themselves.
bool Scene::Walk(GameObject* g, const std::function<bool(GameObject*)>& visit, bool includeInactive) const {
    if (!includeInactive && !g->activeSelf()) return false;
    if (visit(g)) return true;
    // Indexed, with the size read again each time, so a visit that appends children does not
    // invalidate the loop.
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

void Scene::Retag(GameObject* g, const std::string& old) {
    // Objects outside the scene stay out of the index; otherwise a later tag change could put a
    // destroyed object back in.
    if (!g->_inScene) return;
    if (old != Tag::untagged) {
        auto& list = _byTag[old];
        list.erase(std::remove(list.begin(), list.end(), g), list.end());
    }
    if (g->tag != Tag::untagged) _byTag[g->tag].push_back(g);
}

void Scene::Unindex(GameObject* g) {
    if (g->tag != Tag::untagged) {
        auto& list = _byTag[g->tag];
        list.erase(std::remove(list.begin(), list.end(), g), list.end());
    }
    if (g->_updating > 0)
        std::erase_if(_updating, [g](const Component* c) { return c->gameObject == g; });
}

void Scene::ActiveInOrder(const std::vector<GameObject*>& list, std::vector<GameObject*>& out) const {
    out.clear();
    for (GameObject* g : list)
        if (g->activeInHierarchy()) out.push_back(g);
    if (out.size() < 2) return;
    // Usually siblings (a floor's occupants under one parent): in the order of their places.
    GameObject* parent = out.front()->parent();
    if (std::all_of(out.begin(), out.end(), [parent](const GameObject* g) { return g->parent() == parent; })) {
        std::sort(out.begin(), out.end(), [](const GameObject* a, const GameObject* b) { return a->_place < b->_place; });
        return;
    }
    auto& keyed = _keyed;  // reused with the paths' own storage: no allocation once warm
    // The buffer only grows, so entries past out.size() may be left from an earlier, larger query;
    // the sort and the copy stop before them.
    if (keyed.size() < out.size()) keyed.resize(out.size());
    // Else by the places among their siblings from the root down: hierarchy order is the order of these paths.
    for (size_t i = 0; i < out.size(); ++i) {
        auto& path = keyed[i].first;
        path.clear();
        // Collected from the object up to its root, then reversed. Paths compare element by
        // element and a prefix sorts first, so {2}, {2, 1}, {3} puts a parent before its child and
        // both before the next root.
        for (const GameObject* g = out[i]; g; g = g->_parent) path.push_back(g->_place);
        std::reverse(path.begin(), path.end());
        keyed[i].second = out[i];
    }
    const auto end = keyed.begin() + static_cast<std::ptrdiff_t>(out.size());
    std::sort(keyed.begin(), end);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = keyed[i].second;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    if (tag == Tag::untagged) {
        std::vector<GameObject*> out;
        ForEach([&](GameObject* g) {
            if (g->tag == tag) out.push_back(g);
        }, false);
        return out;
    }
    const auto it = _byTag.find(tag);
    std::vector<GameObject*> out;
    if (it != _byTag.end()) ActiveInOrder(it->second, out);
    return out;
}

void Scene::FindGameObjectsWithTag(const std::string& tag, std::vector<GameObject*>& out) const {
    if (tag == Tag::untagged) {
        out = FindGameObjectsWithTag(tag);
        return;
    }
    const auto it = _byTag.find(tag);
    if (it == _byTag.end()) out.clear();
    else ActiveInOrder(it->second, out);
}

size_t Scene::CountWithTag(const std::string& tag) const {
    if (tag == Tag::untagged) return FindGameObjectsWithTag(tag).size();
    const auto it = _byTag.find(tag);
    if (it == _byTag.end()) return 0;
    return static_cast<size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](const GameObject* g) { return g->activeInHierarchy(); }));
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    if (tag != Tag::untagged) {
        const auto it = _byTag.find(tag);
        if (it == _byTag.end()) return nullptr;
        // Mostly one (the hero, the camera): no order to find.
        GameObject* only = nullptr;
        int active = 0;
        // Counts past the first match without replacing it; with two or more active, the ordered
        // query below decides which comes first.
        for (GameObject* g : it->second)
            if (g->activeInHierarchy() && ++active == 1) only = g;
        if (active < 2) return only;
    }
    FindGameObjectsWithTag(tag, _ordered);
    return _ordered.empty() ? nullptr : _ordered.front();
}

GameObject* Scene::Find(const std::string& name, bool includeInactive) const {
    GameObject* found = nullptr;
    ForEachUntil([&](GameObject* g) { return g->name == name ? (found = g) != nullptr : false; }, includeInactive);
    return found;
}

} // namespace engine
