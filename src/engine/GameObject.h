#pragma once

#include "engine/Component.h"
#include "engine/Tag.h"
#include "engine/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Graphic;
class RectMask;
class RectTransform;

namespace detail {
// One address per component type: the key of an object's remembered lookups.
template <class T> inline constexpr char kComponentKey = 0;
// The components of exactly this type the program holds, in the order they were added (what
// FindObjectOfType of a final type asks before it walks the scene).
struct Instances {
    std::vector<Component*> live;
};
template <class T> inline Instances kInstances;
// The widget parts asked for all through layout, drawing and hit tests: an object keeps its first of each at
// hand (their slot; -1: looked up by type).
template <class T>
inline constexpr int kAtHand = std::is_same_v<T, RectTransform> ? 0
                               : std::is_same_v<T, Graphic>     ? 1
                               : std::is_same_v<T, RectMask>    ? 2
                                                                : -1;
// Whether a component type has an Update of its own (then the scene updates its object every frame).
template <class T> constexpr bool kUpdates = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
} // namespace detail

// A scene object: name, tag, active flag, parent with ordered children, a transform and components.
// Objects belong to the scene; pools keep them instead of destroying them during play.
class GameObject {
public:
    explicit GameObject(std::string objName = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    Tag tag{this};
    Transform transform;

    bool activeSelf() const { return _active; }
    bool activeInHierarchy() const { return _live; }
    // Made by the scene and in it (standalone objects are never updated, indexed or found).
    bool inScene() const { return _inScene; }
    // Deactivating hides the subtree and stops the routines of its components.
    void SetActive(bool active);

    GameObject* parent() const { return _parent; }
    const std::vector<GameObject*>& children() const { return _children; }
    // Appends this object as the last child of `newParent` (nullptr: a scene root).
    void SetParent(GameObject* newParent);
    void SetAsLastSibling();
    void SetSiblingIndex(int index);
    int GetSiblingIndex() const;
    // The direct child with this name, or a path "a/b".
    GameObject* Find(const std::string& path) const;

    // World position: the sum of local positions, each scaled by its ancestors' scales.
    Vec3 Position() const;
    void SetPosition(const Vec3& world);
    Vec3 LossyScale() const;

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        raw->gameObject = this;
        _components.push_back(std::move(c));
        _found.clear();
        ++changes;
        detail::kInstances<T>.live.push_back(raw);
        _counts.push_back(&detail::kInstances<T>);
        if constexpr (std::is_base_of_v<PointerHandler, T>) raw->_pointerHandler = raw;
        KeepAtHand<RectTransform, T>(raw);
        KeepAtHand<Graphic, T>(raw);
        KeepAtHand<RectMask, T>(raw);
        if constexpr (detail::kUpdates<T>) {
            raw->_ownUpdate = true;
            CountUpdating(raw);
        }
        raw->Awake();
        return raw;
    }
    // The first component of type T; what a type finds is remembered, so asking again costs no cast.
    template <class T> T* GetComponent() const {
        using Plain = std::remove_cv_t<T>;
        if constexpr (detail::kAtHand<Plain> >= 0) {
            return static_cast<Plain*>(_atHand[detail::kAtHand<Plain>]);
        } else {
            const void* key = &detail::kComponentKey<Plain>;
            for (const auto& [k, found] : _found)
                if (k == key) return static_cast<Plain*>(found);
            Plain* hit = nullptr;
            for (auto& c : _components)
                if ((hit = dynamic_cast<Plain*>(c.get()))) break;
            _found.emplace_back(key, hit);
            return hit;
        }
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // First component of type T on this object or below it, depth first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : _children) {
            if (!includeInactive && !ch->activeSelf()) continue;
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto* ch : _children)
            if (includeInactive || ch->activeSelf()) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Counts the changes of the scene's shape: objects made, moved, (de)activated or destroyed, components
    // added. What was found in the scene stays the answer while it is unchanged.
    static inline uint64_t changes = 0;

private:
    friend class Scene;
    void DetachFromParent();
    void PropagateActive(bool wasActive);
    // Brings the active-in-hierarchy marks of this subtree up to date after a move or an activation.
    void Relive();
    // A component with an Update of its own was added: it goes on the scene's update list, after the ones of
    // this object (objects update in the order they gained their first).
    void CountUpdating(Component* c);
    template <class Part, class T> void KeepAtHand(T* component) {
        if constexpr (std::is_base_of_v<Part, T>)
            if (!_atHand[detail::kAtHand<Part>]) _atHand[detail::kAtHand<Part>] = component;
    }
    // It has just been put last among its siblings.
    void TakeLastPlace() { _place = ++lastPlace; }
    static inline uint64_t lastPlace = 0;

    bool _active = true;
    bool _live = true;      // active with every ancestor: kept up to date as objects are moved and (de)activated
    bool _inScene = false;  // made by the scene (standalone objects are never updated or indexed)
    int _updating = 0;      // components with an Update of their own
    mutable std::vector<std::pair<const void*, void*>> _found;  // component lookups by type key
    Component* _atHand[3] = {};  // its first rectangle, graphic and mask (detail::kAtHand)
    std::vector<detail::Instances*> _counts;  // each component's exact type's instances, left when it goes
    uint64_t _place = 0;  // siblings stand in ascending order of it, so their order needs no look at the list
    GameObject* _parent = nullptr;
    std::vector<GameObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

} // namespace engine
