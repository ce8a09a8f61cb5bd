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

    // Combat: hit marks, the projectile (returns its flight time in seconds) and the bursts of healing, AP
    // and counter changes (drawn upside down when YDir < 0).
    void CreateCut(engine::Vec3 pos);
    void CreateTap(engine::Vec3 pos);
    void CreateWhip(engine::Vec3 pos);
    // The lightning of the hero's spell on a struck enemy.
    void CreateThunder(engine::Vec3 pos);
    float CreateBullet(engine::Vec3 pos, engine::Vec3 tPos, int AEType);
    void CreateRsmPtc(engine::Vec3 pos);
    void CreateRsmAP(engine::Vec3 pos);
    void CreateUpPtc(engine::Vec3 pos, float YDir);
    void CreateDownPtc(engine::Vec3 pos, float YDir);
    void CreateShieldPtc(engine::Vec3 pos, float YDir);
    void CreateDodgePtc(engine::Vec3 pos, float YDir);
    // What the stand-in's projectiles report as their flight time.
    float bulletFlightTime = 0.3f;

private:
    void Burst(const char* op, engine::Vec3 pos, float YDir);
};
