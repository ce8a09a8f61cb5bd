#pragma once

#include <string>

struct ConfigManager;
struct RunRecord;

// Whether a record's starting state is one the game's rules can give a player: a known hero at a level it
// can reach, a known difficulty, and a book as the shop sells and the player's upgrades leave it (a known
// book within its levels, an extra affix from the book affix list, at most two conditions on different
// souls asking 4 to 10 each). Empty when it is; otherwise what is impossible.
class RunStartCheck {
  public:
    static std::string Problem(const RunRecord& record, const ConfigManager& config);
};
