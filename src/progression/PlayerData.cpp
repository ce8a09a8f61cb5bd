#include "progression/PlayerData.h"

#include "progression/PlayerDataManager.h"

#include <algorithm>
#include <cmath>
#include <set>

void PlayerData::FixingData() {
    // An amount above the maximum (never written by this game) is read as the maximum.
    if (money > 1) money = std::min(money / PlayerDataManager::maxMoney, 1.0f);
}

std::string PlayerData::Problem(const ConfigManager& config) const {
    // Above 1 is an absolute amount (FixingData), at most the largest the game holds.
    if (!std::isfinite(money) || money < 0 || money > PlayerDataManager::maxMoney) return "money out of range";
    if (heroDatas.size() > config.heroInfos.size()) return "more heroes than the game has";
    std::set<int32_t> seen;
    for (const HeroData& h : heroDatas) {
        const std::string hero = h.Problem(config);
        if (!hero.empty()) return hero;
        if (!seen.insert(h.id).second) return "hero " + std::to_string(h.id) + " is named twice";
    }
    return "";
}
