#pragma once

#include "core/ConfigManager.h"
#include "core/RecordOf.h"
#include "map/SoulData.h"

#include <cstdint>
#include <string>
#include <vector>

// Everything about a run that outlives a floor; stored as JSON (keys are the field names) on each floor
// entrance and read back when the player continues.
class MapData {
public:
    // The record of a new run: full hit points, seed from the current time, everything else empty or 0.
    MapData(int32_t hId, Difficulty df);
    MapData() = default;

    float hpRate = 1;
    std::vector<SoulData> souls;
    int32_t heroId = 0;
    int32_t shieldPoint = 0;
    std::vector<int32_t> banList;
    int32_t resurrectionPoint = 0;
    int64_t seed = 0;
    int32_t rndTimes = 0;
    int32_t level = 0;
    int32_t gold = 0;
    int32_t difficulty = 0;
    std::vector<AffixValue> buffs;
    // The run's money as a fraction of PlayerDataManager::maxMoney.
    float money = 0;

    static constexpr int32_t lastLevel = 50;

    // Empty when every value is one a run can reach with this game data; otherwise what is wrong.
    std::string Problem(const ConfigManager& config) const;
};

template <class V, RecordOf<MapData> R> void Fields(V& v, R& r) {
    v("hpRate", r.hpRate);
    v("souls", r.souls);
    v("heroId", r.heroId);
    v("shieldPoint", r.shieldPoint);
    v("banList", r.banList);
    v("resurrectionPoint", r.resurrectionPoint);
    v("seed", r.seed);
    v("rndTimes", r.rndTimes);
    v("level", r.level);
    v("gold", r.gold);
    v("difficulty", r.difficulty);
    v("buffs", r.buffs);
    v("money", r.money);
}
