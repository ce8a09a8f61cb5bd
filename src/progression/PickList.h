#pragma once

#include "engine/GameObjPool.h"

#include <functional>
#include <map>
#include <string>

namespace engine {
class GameObject;
}

// The items of one list window (heroes, books), keyed by a number, taken from the window's own pool or made
// from its template; a press on an item selects it and its mark child shows the selection.
class PickList {
public:
    using Template = std::function<engine::GameObject*(engine::GameObject* parent)>;

    explicit PickList(std::string markName) : _markName(std::move(markName)) {}

    std::map<int, engine::GameObject*> items;
    Template pfb;
    GameObjPool pool;

    // An item for `key` under `parent`, its mark shown when key == selected, its press calling select(key).
    engine::GameObject* Add(int key, engine::GameObject* parent, int selected, std::function<void(int)> select);
    // Moves the mark from `from` to `to`.
    void Mark(int from, int to) const;
    engine::GameObject* At(int key) const;
    // Empties the list and puts every item under `parent` back into the pool.
    void Clear(engine::GameObject* parent);

private:
    std::string _markName;
};
