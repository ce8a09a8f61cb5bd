#include "ui/EffectManager.h"

#include "core/CallLog.h"

void EffectManager::Init() { CallLog::Add("EffectManager.Init"); }
