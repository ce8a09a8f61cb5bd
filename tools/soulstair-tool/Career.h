#pragma once

#include "Autoplayer.h"

#include <cstdint>
#include <string>
#include <vector>

class HeroMenu;

// One run of a career and what the money bought after it.
struct CareerRun {
    RunReport report;
    int32_t hero = 0;
    int32_t level = 0;  // the hero's level during the run
    int32_t difficulty = 0;
    int32_t moneyAfter = 0;  // the player's money once the run had paid in
    int32_t spent = 0;
    std::string bought;  // what the money bought, in order
    std::vector<int32_t> levelsAfter;  // every hero's level once the money was spent (-1: locked)
};

// Plays runs in a row on one player store, spending between runs as a sensible player would: the first
// hero not yet at level 4 is unlocked and levelled, and studies its book once it gets there; once every
// hero is at level 4 the books are upgraded. The strongest unlocked hero plays (the money is the player's,
// whoever earns it); a win moves the next runs one difficulty up. Every purchase goes through the hero menu's
// own buttons and the book windows'.
class Career {
public:
    // Run i plays seed `seed` + i. The settings (memory or a folder) are opened by the caller.
    explicit Career(int64_t seed, Policy policy = Policy::novice) : _seed(seed), _policy(policy) {}
    std::vector<CareerRun> Play(int runs);

    // The book each hero studies: the one that feeds its way of fighting.
    static int32_t PreferredBook(int32_t heroId);

private:
    void Spend(HeroMenu* menu, CareerRun& run);
    // The hero to level next (-1 when every hero is at level 4).
    static int32_t Focus();
    static int32_t HeroToPlay();
    bool Buy(HeroMenu* menu, CareerRun& run);
    void SetDifficulty(HeroMenu* menu);

    int64_t _seed;
    Policy _policy;
    int32_t _difficulty = 0;
};
