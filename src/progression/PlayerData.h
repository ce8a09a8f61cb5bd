#pragma once

#include "core/ConfigManager.h"
#include "core/RecordOf.h"
#include "progression/HeroData.h"

#include <string>
#include <vector>

// The player's saved progress: money as a fraction of PlayerDataManager::maxMoney and the unlocked
// heroes in unlock order. A new record has hero 0 unlocked.
struct PlayerData {
    float money = 0;
    std::vector<HeroData> heroDatas{HeroData(0)};

    // Older documents hold money as an absolute amount (anything above 1): turn it into a fraction.
    void FixingData();
    // Empty when every hero is known, named once and valid; otherwise what is wrong.
    std::string Problem(const ConfigManager& config) const;
};

template <class V, RecordOf<PlayerData> R> void Fields(V& v, R& r) {
    v("money", r.money);
    v("heroDatas", r.heroDatas);
}
