#pragma once

#include "engine/Routine.h"

namespace engine {

class GameObject;

// Behaviour attached to a game object. Updated once per frame while its object is active in the hierarchy.
class Component {
public:
    virtual ~Component();
    GameObject* gameObject = nullptr;
    bool enabled = true;

    virtual void Awake() {}
    virtual void Update() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // True while it changes what is drawn from frame to frame by itself (a motion, a load about to start), so
    // the frame loop keeps drawing instead of waiting for input.
    virtual bool Animating() const { return false; }

    // Runs the routine at once up to its first wait; it is stopped when this object is deactivated. On an
    // inactive object it does not start (logged); the handle is already finished.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();
    bool isActiveAndEnabled() const;
};

} // namespace engine
