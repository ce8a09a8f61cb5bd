/*
 * Keeps the items of a list window reachable by key and reuses them between openings. Add
 * registers an item, Mark moves the selection sign, and Clear forgets the keys and returns the
 * objects to the pool.
 */
#include "progression/PickList.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"

#include <vector>

using engine::GameObject;

GameObject* PickList::Add(int key, GameObject* parent, int selected, std::function<void(int)> select) {
    GameObject* item = pool.Size() > 0 ? pool.Get(parent) : (pfb ? pfb(parent) : nullptr);
    if (!item) return nullptr;
    items[key] = item;
    if (GameObject* mark = item->Find(_markName)) mark->SetActive(key == selected);
    if (auto* button = item->GetComponent<engine::Button>()) {
        // A pooled item still carries the listener of its former key, so it is removed before the
        // new one is added.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([select, key] { select(key); });
    }
    return item;
}

void PickList::Mark(int from, int to) const {
    // Off comes before on, so equal keys end up marked; a key without an item is skipped.
    for (const auto& [key, show] : {std::pair{from, false}, std::pair{to, true}})
        if (GameObject* item = At(key))
            if (GameObject* mark = item->Find(_markName)) mark->SetActive(show);
}

GameObject* PickList::At(int key) const {
    const auto it = items.find(key);
    return it == items.end() ? nullptr : it->second;
}

void PickList::Clear(GameObject* parent) {
    items.clear();
    if (!parent) return;
    // Copied: putting an item back moves it out of the parent's children.
    const std::vector<GameObject*> children = parent->children();
    for (GameObject* child : children) pool.Put(child);
}
