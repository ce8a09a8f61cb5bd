/*
 * Fills the record of a new run and checks a record against the game data and the storage limits.
 * Problem stops at the first fault and returns its text, testing single values before it walks the
 * lists.
 */
#include "map/MapData.h"

#include "core/StoredLimits.h"
#include "engine/Json.h"
#include "engine/WallClock.h"

#include <cmath>
#include <set>

// The other fields keep their defaults from the class; StartNewGame replaces this seed when it is
// given one.
MapData::MapData(int32_t hId, Difficulty df)
    : heroId(hId), seed(engine::WallClock::NowMs()), difficulty(static_cast<int32_t>(df)) {}

namespace {
// Ids are indexes into the config lists: with 5 entries, 0 to 4 pass.
bool IsId(int32_t id, size_t count) { return id >= 0 && static_cast<size_t>(id) < count; }
} // namespace

std::string MapData::Problem(const ConfigManager& config) const {
    if (!IsId(heroId, config.heroInfos.size())) return "unknown hero " + std::to_string(heroId);
    if (difficulty < 0 || difficulty > static_cast<int32_t>(Difficulty::veryHard))
        return "unknown difficulty " + std::to_string(difficulty);
    if (level < 0 || level > lastLevel) return "floor " + std::to_string(level) + " out of range";
    if (rndTimes < 0 || gold < 0 || shieldPoint < 0 || resurrectionPoint < 0) return "negative counter";
    if (rndTimes > StoredLimits::counter || gold > StoredLimits::counter || shieldPoint > StoredLimits::counter ||
        resurrectionPoint > StoredLimits::resurrections)
        return "counter too large";
    // NaN fails every comparison, so the range tests alone would let it through.
    if (!std::isfinite(hpRate) || hpRate < 0 || hpRate > StoredLimits::hpRate) return "hit points out of range";
    if (!std::isfinite(money) || money < 0 || money > 1) return "money out of range";
    // Lengths are tested first, which bounds the work of the loops below.
    if (souls.size() > StoredLimits::list || banList.size() > StoredLimits::list || buffs.size() > StoredLimits::list)
        return "list too long";
    // Each list holds one entry per id; a repeated id is not something the game writes.
    std::set<int32_t> soulIds, banIds, buffIds;
    for (const SoulData& s : souls) {
        if (!IsId(s.id, config.soulInfos.size())) return "unknown soul " + std::to_string(s.id);
        // An amount of 0 is accepted, so a listed soul need not be held.
        if (s.amount < 0 || s.amount > StoredLimits::amount)
            return "soul " + std::to_string(s.id) + " held " + std::to_string(s.amount) + " times (0 to " +
                   std::to_string(StoredLimits::amount) + " allowed)";
        // insert reports false in second when the id is already in the set.
        if (!soulIds.insert(s.id).second) return "soul " + std::to_string(s.id) + " held twice";
    }
    for (int32_t id : banList) {
        if (!IsId(id, config.soulInfos.size())) return "unknown banned soul " + std::to_string(id);
        // Bans have their own set, so a soul may be both held and banned.
        if (!banIds.insert(id).second) return "soul " + std::to_string(id) + " banned twice";
    }
    for (const AffixValue& b : buffs) {
        if (!IsId(b.id, config.affixInfos.size())) return "unknown buff " + std::to_string(b.id);
        // The limit applies to the size of the value, so negative buffs pass too: with a limit of
        // 10, -10 is accepted and -11 is not.
        if (!std::isfinite(b.value) || std::abs(b.value) > StoredLimits::value)
            return "buff " + std::to_string(b.id) + " of value " + engine::Json::Dump(engine::json(b.value)) + " out of range";
        if (!buffIds.insert(b.id).second) return "buff " + std::to_string(b.id) + " held twice";
    }
    return "";
}
