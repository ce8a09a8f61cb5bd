#include "ui/UIManager.h"

#include "core/CallLog.h"

void UIManager::Init() { CallLog::Add("UIManager.Init"); }

void UIManager::CreateNumberBoard(bool money, int origin, int traget) {
    CallLog::Add("UIManager.CreateNumberBoard " + std::to_string(money) + " " + std::to_string(origin) + " " +
                 std::to_string(traget));
}
