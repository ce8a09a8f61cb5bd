#pragma once

#include "engine/Component.h"
#include "engine/Vec.h"

// The visual effects and their pools. For now a headless stand-in that records what it is asked.
class EffectManager : public engine::Component {
public:
    void Init();

    // The poison burst as poison hurts an actor, and the faint mark over a stunned actor's cell.
    void CreatePoisonPtc(engine::Vec3 pos);
    void CreateFaint(engine::Vec3 pos);
};
