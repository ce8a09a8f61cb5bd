#pragma once

#include <string>

struct ConfigManager;
struct RunRecord;

// Whether a record's book is one the game's rules can give a player, as the shop sells it and the player's
// upgrades and rerolls leave it: a known book within its levels, an extra affix from the book affix list as
// it is listed, one or two conditions on different souls asking 4 to 10 each (and the same for a reroll
// waiting). The replay itself refuses other impossible starts (hero, level, difficulty, seeds); a stored
// book's own check is looser, since it also reads books of older game data. Empty when the book is
// possible; otherwise what is impossible.
class RunStartCheck {
  public:
    static std::string Problem(const RunRecord& record, const ConfigManager& config);
};
