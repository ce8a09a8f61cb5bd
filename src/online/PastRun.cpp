/*
 * Checks a stored run history against the limits of the game data and reports the first value that
 * cannot be right as text, an empty string meaning that none was found.
 */
#include "online/PastRun.h"

#include "core/StoredLimits.h"
#include "map/MapData.h"
#include "progression/HeroData.h"

std::string PastRun::Problem(const ConfigManager& config) const {
    if (heroId < 0 || static_cast<size_t>(heroId) >= config.heroInfos.size())
        return "hero " + std::to_string(heroId) + " is not in the game data";
    if (heroLevel < 0 || heroLevel > HeroData::maxLevel) return "hero level " + std::to_string(heroLevel);
    if (difficulty < 0 || difficulty > 2) return "difficulty " + std::to_string(difficulty);
    if (floor < 1 || floor > MapData::lastLevel + 1) return "floor " + std::to_string(floor);
    // The actor count is cast to a signed type, since an unsigned comparison would turn the valid
    // -1 into a huge number and refuse it.
    if (killer < -1 || killer >= static_cast<int32_t>(config.actorInfos.size()))
        return "enemy " + std::to_string(killer) + " is not in the game data";
    if (score < 0 || score > StoredLimits::counter || minutes < 0 || endedAt < 0)
        return "negative or huge count";
    return "";
}

std::string PastRuns::Problem(const ConfigManager& config) const {
    if (version != 1) return "history version " + std::to_string(version) + " is not one this game reads";
    if (runs.size() > StoredLimits::list) return "too many runs";
    // One bad run fails the whole history.
    for (const PastRun& run : runs)
        if (std::string problem = run.Problem(config); !problem.empty())
            return "run " + run.id + ": " + problem;
    return "";
}
