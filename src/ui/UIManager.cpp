#include "ui/UIManager.h"

#include "core/CallLog.h"

void UIManager::Init() { CallLog::Add("UIManager.Init"); }
