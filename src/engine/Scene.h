#pragma once

#include "engine/GameObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

// The one scene: owns every game object and answers the queries by tag, name and component type.
class Scene {
public:
    static Scene& Current();

    // Makes a new active object, appended as the last child of `parent` (or as the last root).
    GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    // Destroys the object and its subtree: they leave the hierarchy at once, their routines and tweens stop,
    // and they are freed at once (or, during a frame, when it ends). Pointers to them become invalid.
    void Destroy(GameObject* obj);
    // While on, destroyed objects are kept until it is turned off (the frame loop holds them for a frame).
    void DeferDestroy(bool defer);
    // Destroys everything (a new scene).
    void Clear();

    const std::vector<GameObject*>& Roots() const { return _roots; }
    // Visits every object in hierarchy order (roots in order, each parent before its children).
    void ForEach(const std::function<void(GameObject*)>& visit, bool includeInactive) const;

    // Active objects with this tag, in hierarchy order.
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    // The same into `out`, which is reused (no allocation once it is large enough: for every-frame readers).
    void FindGameObjectsWithTag(const std::string& tag, std::vector<GameObject*>& out) const;
    // How many active objects have this tag.
    size_t CountWithTag(const std::string& tag) const;
    GameObject* FindWithTag(const std::string& tag) const;
    // First object with this name (active ones only unless asked).
    GameObject* Find(const std::string& name, bool includeInactive = false) const;
    // The first component of type T in hierarchy order. The answer is remembered until the scene changes
    // (an object made, moved, (de)activated or destroyed, a component added), so asking again is free.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        struct Answer {
            uint64_t at = ~uint64_t{0};
            T* found = nullptr;
        };
        // A type nothing derives from: its instances are known, and while at most one is in the scene (and
        // active in the hierarchy, when inactive ones are not asked for) that is the answer without a walk.
        if constexpr (std::is_final_v<T>) {
            Component* only = nullptr;
            int found = 0;
            for (Component* c : detail::kInstances<T>.live)
                if (c->gameObject->inScene() && (includeInactive || c->gameObject->activeInHierarchy()) && ++found == 1)
                    only = c;
            if (found < 2) return static_cast<T*>(only);
        }
        static Answer answers[2];
        Answer& known = answers[includeInactive ? 1 : 0];
        if (known.at == GameObject::changes) return known.found;
        T* found = nullptr;
        ForEachUntil([&](GameObject* g) { return (found = g->GetComponent<T>()) != nullptr; }, includeInactive);
        known = {GameObject::changes, found};
        return found;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEach([&](GameObject* g) {
            for (auto* t : g->GetComponents<T>()) out.push_back(t);
        }, includeInactive);
        return out;
    }
    size_t ObjectCount() const { return _owned.size(); }
    // The components with an Update of their own, by object in the order the objects gained their first one,
    // each object's in the order they were added.
    const std::vector<Component*>& Updating() const { return _updating; }

private:
    friend class GameObject;
    friend class Tag;
    // The object's tag changed from `old`: it moves in the index.
    void Retag(GameObject* g, const std::string& old);
    void Unindex(GameObject* g);
    // Active ones of `list`, in hierarchy order, into `out`.
    void ActiveInOrder(const std::vector<GameObject*>& list, std::vector<GameObject*>& out) const;
    mutable std::vector<GameObject*> _ordered;  // reused by FindWithTag
    mutable std::vector<std::pair<std::vector<uint64_t>, GameObject*>> _keyed;
    void ForEachUntil(const std::function<bool(GameObject*)>& visit, bool includeInactive) const;
    bool Walk(GameObject* g, const std::function<bool(GameObject*)>& visit, bool includeInactive) const;
    std::vector<GameObject*> _roots;
    std::vector<std::unique_ptr<GameObject>> _owned;
    std::vector<std::unique_ptr<GameObject>> _destroyed;
    bool _deferDestroy = false;
    std::unordered_map<std::string, std::vector<GameObject*>> _byTag;  // every tag but "Untagged"
    std::vector<Component*> _updating;
};

} // namespace engine
