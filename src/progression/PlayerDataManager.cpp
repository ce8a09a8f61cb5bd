#include "progression/PlayerDataManager.h"

#include "engine/Mathf.h"

int32_t PlayerDataManager::ToMoney(float fraction) {
    const float amount = maxMoney * fraction;
    return engine::Mathf::CeilToInt(amount);
}
