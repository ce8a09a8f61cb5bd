#pragma once

#include "engine/Vec.h"

// The short visual effects the actors' rules play on the board; the effects' manager implements it.
// Positions are the lower-left corners of cells, or cell centres for the bursts.
class ActorEffects {
public:
    virtual ~ActorEffects() = default;

    // Flies a projectile from the attacker's cell to the target's; returns the flight time.
    virtual float CreateBullet(engine::Vec3 pos, engine::Vec3 tPos, int AEType) = 0;
    virtual void CreateCut(engine::Vec3 pos) = 0;
    virtual void CreateTap(engine::Vec3 pos) = 0;
    virtual void CreateWhip(engine::Vec3 pos) = 0;
    virtual void CreateThunder(engine::Vec3 pos) = 0;
    virtual void CreatePoisonPtc(engine::Vec3 pos) = 0;
    virtual void CreateRsmPtc(engine::Vec3 pos) = 0;
    virtual void CreateRsmAP(engine::Vec3 pos) = 0;
    virtual void CreateFaint(engine::Vec3 pos) = 0;
    virtual void CreateUpPtc(engine::Vec3 pos, float YDir) = 0;
    virtual void CreateDownPtc(engine::Vec3 pos, float YDir) = 0;
    virtual void CreateShieldPtc(engine::Vec3 pos, float YDir) = 0;
    virtual void CreateDodgePtc(engine::Vec3 pos, float YDir) = 0;
};
