#include "online/RewardVideoAdExample.h"

#include "core/CallLog.h"

void RewardVideoAdExample::Init() { CallLog::Add("RewardVideoAdExample.Init"); }

void RewardVideoAdExample::LoadReward() { CallLog::Add("RewardVideoAdExample.LoadReward"); }
