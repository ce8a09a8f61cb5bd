#include "online/RewardVideoAdExample.h"

#include "core/CallLog.h"

void RewardVideoAdExample::Init() { CallLog::Add("RewardVideoAdExample.Init"); }
