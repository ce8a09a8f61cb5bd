/*
 * Checks one book record against the loaded game data and the storage limits, returning the text
 * of the first problem found. A blank record fails here on its level 0, so "no book" has to be
 * told apart before asking.
 */
#include "progression/BookData.h"

#include "core/StoredLimits.h"
#include "engine/Json.h"

#include <cmath>

namespace {
// Ids are list positions: with 3 entries, 0 to 2 pass while -1 and 3 fail.
bool IsId(int32_t id, size_t count) { return id >= 0 && static_cast<size_t>(id) < count; }

// An empty list passes, and so do two conditions on the same soul, since each is checked alone.
std::string ConditionProblem(const std::vector<BookCondition>& conditions, const ConfigManager& config) {
    if (conditions.size() > StoredLimits::list) return "too many conditions";
    for (const BookCondition& c : conditions) {
        if (!IsId(c.id, config.soulInfos.size())) return "condition on unknown soul " + std::to_string(c.id);
        if (c.amount < 0 || c.amount > StoredLimits::amount)
            return "condition asking soul " + std::to_string(c.id) + " " + std::to_string(c.amount) +
                   " times (0 to " + std::to_string(StoredLimits::amount) + " allowed)";
    }
    return "";
}
} // namespace

std::string BookData::Problem(const ConfigManager& config) const {
    if (!IsId(id, config.bookInfos.size())) return "unknown book " + std::to_string(id);
    // Above the maximum is allowed: a later game data may lower it, and upgrading then just refuses.
    if (level < 1 || level > StoredLimits::bookLevel)
        return "book " + std::to_string(id) + " at level " + std::to_string(level);
    if (!IsId(extraAffix.id, config.affixInfos.size())) return "unknown extra affix " + std::to_string(extraAffix.id);
    // NaN compares false with everything, so the range test alone would let it through.
    if (!std::isfinite(extraAffix.value) || std::abs(extraAffix.value) > StoredLimits::value)
        return "extra affix " + std::to_string(extraAffix.id) + " of value " + engine::Json::Dump(engine::json(extraAffix.value)) +
               " out of range";
    const std::string current = ConditionProblem(currCondition, config);
    // The waiting set is checked only once the current one passes; the message does not tell which
    // set failed.
    return current.empty() ? ConditionProblem(tempCondition, config) : current;
}
