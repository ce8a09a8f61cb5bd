#pragma once

#include "core/ValidateProblems.h"

#include "core/ConfigManager.h"

// Rules of the game-data document that the record reader does not check: every id that the rules look up
// exists (soul 10 for the casino, three summons, hero 1 for the rewarded unlock), every enemy tier has
// its normal enemies, elites and bosses (and, where it ramps, a first-floor share within 0 to 1), every
// building type has a variant, blessings are unique, every statistic lies in the range the rules'
// arithmetic and the board hold, and no list the game draws from is empty.
class ValidateGameData {
  public:
    ValidateGameData(const ConfigManager& config, ValidateProblems& problems);
    void Run();

  private:
    void Add(const std::string& place, const std::string& what);
    void CheckCounts();
    void CheckEnemies();
    void CheckEnemyRamp();
    void CheckSouls();
    void CheckBooks();
    void CheckBlessings();
    void CheckBuildings();
    void CheckProperties();
    void CheckProperty(const std::string& place, const ActorProperty& p);
    void CheckAffixValues();
    void CheckInRange(const std::string& place, int32_t value, int32_t low, int32_t high, const char* why);

    const ConfigManager& _config;
    ValidateProblems& _problems;
};
