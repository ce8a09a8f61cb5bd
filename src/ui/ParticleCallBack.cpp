/*
 * Awake hooks the burst's stop signal; `callFunc` is read when that fires, so it may be set later.
 */
#include "ui/ParticleCallBack.h"

#include "engine/GameObject.h"
#include "engine/world/ParticleBurst.h"

void ParticleCallBack::Awake() {
    if (auto* burst = gameObject->GetComponent<engine::ParticleBurst>())
        burst->onStopped = [this] {
            if (callFunc) callFunc();
        };
}
