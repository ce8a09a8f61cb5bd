#pragma once

#include "actors/ActorEffects.h"

// The board's effects where nothing is drawn: none is made, and a projectile only takes the time its
// flight would (the attack waits for it, so a run keeps the same turns).
class HeadlessEffects : public ActorEffects {
public:
    float CreateBullet(engine::Vec3 pos, engine::Vec3 tPos, int AEType) override;
    void CreateCut(engine::Vec3) override {}
    void CreateTap(engine::Vec3) override {}
    void CreateWhip(engine::Vec3) override {}
    void CreateThunder(engine::Vec3) override {}
    void CreatePoisonPtc(engine::Vec3) override {}
    void CreateRsmPtc(engine::Vec3) override {}
    void CreateRsmAP(engine::Vec3) override {}
    void CreateFaint(engine::Vec3) override {}
    void CreateUpPtc(engine::Vec3, float) override {}
    void CreateDownPtc(engine::Vec3, float) override {}
    void CreateShieldPtc(engine::Vec3, float) override {}
    void CreateDodgePtc(engine::Vec3, float) override {}
};
