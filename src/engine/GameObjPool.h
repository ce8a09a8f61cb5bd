#pragma once

#include "engine/GameObject.h"

#include <deque>

// A first-in, first-out pool of scene objects, so that windows, labels, effects and floor objects are reused
// instead of destroyed. Objects held are inactive and parked under the scene object named "GameObjPool"
// (looked up by name once and remembered while it exists; made as a scene root when it is missing).
class GameObjPool {
public:
    GameObjPool() = default;

    // Deactivates the object, moves it under "GameObjPool" and appends it. No duplicate check: putting an
    // object twice stores it twice.
    void Put(engine::GameObject* obj);
    // nullptr when empty; otherwise takes the object put back longest ago, activates it and moves it under
    // `parent` (as its last child; nullptr: a scene root).
    engine::GameObject* Get(engine::GameObject* parent);
    int Size() const { return static_cast<int>(gameObjs.size()); }
    // Destroys every object held and empties the pool.
    void Clear();

    std::deque<engine::GameObject*> gameObjs;

    static constexpr const char* kParentName = "GameObjPool";
};
