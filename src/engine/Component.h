#pragma once

#include "engine/Routine.h"

namespace engine {

class GameObject;
class PointerHandler;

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
    // the frame loop keeps drawing instead of waiting for input. Safe by default: a component with an Update
    // of its own counts as animating while it is active; one whose Update only follows what others change
    // (or that moves only at times) says so here. Timed checks belong in routines with timed waits.
    virtual bool Animating() const { return _ownUpdate; }

    // Runs the routine at once up to its first wait; it is stopped when this object is deactivated. On an
    // inactive object it does not start (logged); the handle is already finished.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();
    bool isActiveAndEnabled() const;
    // Its type has an Update of its own (others have nothing to do each frame).
    bool OwnUpdate() const { return _ownUpdate; }
    // Itself as a pointer handler when its type is one (set as it is added: the pointer asks without a cast).
    PointerHandler* pointerHandler() const { return _pointerHandler; }

private:
    friend class GameObject;
    bool _ownUpdate = false;  // its type has an Update of its own (set as it is added to its object)
    PointerHandler* _pointerHandler = nullptr;
};

} // namespace engine
