#include "ui/EffectManager.h"

#include "core/CallLog.h"

#include <string>

namespace {

std::string Point(engine::Vec3 p) { return CallLog::Point(p); }

} // namespace

void EffectManager::Init() { CallLog::Add("EffectManager.Init"); }

void EffectManager::CreatePoisonPtc(engine::Vec3 pos) { CallLog::Add("EffectManager.CreatePoisonPtc " + Point(pos)); }

void EffectManager::CreateFaint(engine::Vec3 pos) { CallLog::Add("EffectManager.CreateFaint " + Point(pos)); }

void EffectManager::CreateCut(engine::Vec3 pos) { CallLog::Add("EffectManager.CreateCut " + Point(pos)); }

void EffectManager::CreateTap(engine::Vec3 pos) { CallLog::Add("EffectManager.CreateTap " + Point(pos)); }

void EffectManager::CreateWhip(engine::Vec3 pos) { CallLog::Add("EffectManager.CreateWhip " + Point(pos)); }

void EffectManager::CreateThunder(engine::Vec3 pos) { CallLog::Add("EffectManager.CreateThunder " + Point(pos)); }

float EffectManager::CreateBullet(engine::Vec3 pos, engine::Vec3 tPos, int AEType) {
    CallLog::Add("EffectManager.CreateBullet " + Point(pos) + " " + Point(tPos) + " " + std::to_string(AEType));
    return bulletFlightTime;
}

void EffectManager::CreateRsmPtc(engine::Vec3 pos) { CallLog::Add("EffectManager.CreateRsmPtc " + Point(pos)); }

void EffectManager::CreateRsmAP(engine::Vec3 pos) { CallLog::Add("EffectManager.CreateRsmAP " + Point(pos)); }

void EffectManager::CreateUpPtc(engine::Vec3 pos, float YDir) { Burst("CreateUpPtc", pos, YDir); }

void EffectManager::CreateDownPtc(engine::Vec3 pos, float YDir) { Burst("CreateDownPtc", pos, YDir); }

void EffectManager::CreateShieldPtc(engine::Vec3 pos, float YDir) { Burst("CreateShieldPtc", pos, YDir); }

void EffectManager::CreateDodgePtc(engine::Vec3 pos, float YDir) { Burst("CreateDodgePtc", pos, YDir); }

void EffectManager::Burst(const char* op, engine::Vec3 pos, float YDir) {
    CallLog::Add(std::string("EffectManager.") + op + " " + Point(pos) + (YDir < 0 ? " down" : " up"));
}
