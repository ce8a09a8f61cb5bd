#pragma once

#include "engine/Component.h"
#include "engine/GameObjPool.h"
#include "actors/ActorEffects.h"
#include "engine/Vec.h"
#include "ui/WindowStack.h"

// The short visual effects on the board, each a pooled object under this manager that returns to its
// pool when it has finished: projectiles, hit marks, the lightning and the particle bursts.
// Positions passed in are the lower-left corners of cells; effects play at the cell centre.
class EffectManager : public engine::Component, public ActorEffects {
public:
    Template bulletPfb;
    GameObjPool bulletPool;
    Template cutPfb;
    GameObjPool cutPool;
    Template tapPfb;
    GameObjPool tapPool;
    Template whipPfb;
    GameObjPool whipPool;
    Template thunderPfb;
    GameObjPool thunderPool;
    Template thunderPtcPfb;
    GameObjPool thunderPtcPool;
    Template cutPtcPfb;
    GameObjPool cutPtcPool;
    Template poisonPtcPfb;
    GameObjPool poisonPtcPool;
    Template rsmPtcPfb;
    GameObjPool rsmPtcPool;
    Template tapPtcPfb;
    GameObjPool tapPtcPool;
    Template whipPtcPfb;
    GameObjPool whipPtcPool;
    Template upPtcPfb;
    GameObjPool upPtcPool;
    Template faintPfb;
    GameObjPool faintPool;
    Template downPtcPfb;
    GameObjPool downPtcPool;
    Template rsmAPPfb;
    GameObjPool rsmAPPool;
    Template shieldPtcPfb;
    GameObjPool shieldPtcPool;
    Template dodgePtcPfb;
    GameObjPool dodgePtcPool;

    // Empties the 17 pools.
    void Init();

    // Flies a projectile from the attacker's cell to the target's; returns the flight time.
    float CreateBullet(engine::Vec3 pos, engine::Vec3 tPos, int AEType) override;
    // The flight time for a distance: 0.04 s per 0.36 units plus 0.12 s, to the nearest hundredth.
    static float CalProjectileDurTime(engine::Vec3 pos, engine::Vec3 tPos);
    // The flight time of a projectile from one cell to another (lower-left corners), centre to centre.
    static float FlightTime(engine::Vec3 pos, engine::Vec3 tPos);

    void CreateCut(engine::Vec3 pos) override;
    void CreateTap(engine::Vec3 pos) override;
    void CreateWhip(engine::Vec3 pos) override;
    void CreateThunder(engine::Vec3 pos) override;
    // Bursts at a point that is already a cell centre (started by the hit marks).
    void CreateCutPtc(engine::Vec3 pos);
    void CreateTapPtc(engine::Vec3 pos);
    void CreateWhipPtc(engine::Vec3 pos);
    void CreateThunderPtc(engine::Vec3 pos);
    void CreatePoisonPtc(engine::Vec3 pos) override;
    void CreateRsmPtc(engine::Vec3 pos) override;
    void CreateRsmAP(engine::Vec3 pos) override;
    void CreateFaint(engine::Vec3 pos) override;
    void CreateUpPtc(engine::Vec3 pos, float YDir) override;
    void CreateDownPtc(engine::Vec3 pos, float YDir) override;
    void CreateShieldPtc(engine::Vec3 pos, float YDir) override;
    void CreateDodgePtc(engine::Vec3 pos, float YDir) override;

private:
    engine::GameObject* Take(GameObjPool& pool, const Template& pfb);
    // A burst placed at `at`, mirrored vertically when yDir < 0; back to its pool when it stops.
    void Burst(GameObjPool& pool, const Template& pfb, engine::Vec3 at, float yDir = 1);
    // A hit mark whose tween drives one quantity from 1 to 0, then returns it to its pool.
    engine::GameObject* HitMark(GameObjPool& pool, const Template& pfb, engine::Vec3 at, void (*apply)(engine::GameObject*, float));
    static void PlaySound(const char* address);
};
