#include "ui/EffectManager.h"

#include "core/CallLog.h"

#include <charconv>
#include <string>

namespace {

std::string Point(engine::Vec3 p) {
    std::string out;
    for (float v : {p.x, p.y, p.z}) {
        char text[32];
        if (!out.empty()) out += ",";
        out.append(text, std::to_chars(text, text + sizeof text, v).ptr);
    }
    return out;
}

} // namespace

void EffectManager::Init() { CallLog::Add("EffectManager.Init"); }

void EffectManager::CreatePoisonPtc(engine::Vec3 pos) { CallLog::Add("EffectManager.CreatePoisonPtc " + Point(pos)); }

void EffectManager::CreateFaint(engine::Vec3 pos) { CallLog::Add("EffectManager.CreateFaint " + Point(pos)); }
