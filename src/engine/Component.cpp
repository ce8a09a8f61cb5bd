/*
 * Ties routines to the component that starts them, by passing it as their owner to the shared
 * Routines instance. That owner is what lets the destructor and StopAllCoroutines end them
 * together.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routines.h"

namespace engine {

Component::~Component() { Routines::Instance().StopOwnedBy(this); }

RoutineHandle Component::StartCoroutine(Routine routine) {
    // An inactive object runs no routines: one started now would never be stopped by deactivation.
    if (gameObject && !gameObject->activeInHierarchy()) {
        Log::Error("a routine cannot start on the inactive object \"" + gameObject->name + "\"");
        // An empty routine is passed on so that the caller still gets a handle.
        return Routines::Instance().Start(this, Routine());
    }
    return Routines::Instance().Start(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) { Routines::Instance().Stop(handle.State()); }

void Component::StopAllCoroutines() { Routines::Instance().StopOwnedBy(this); }

bool Component::isActiveAndEnabled() const { return enabled && gameObject && gameObject->activeInHierarchy(); }

} // namespace engine
