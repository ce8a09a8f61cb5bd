#pragma once

#include "map/MapPos.h"

#include <cstdint>
#include <vector>

class Actor;
class MapManager;

// What the enemies can do to the hero between now and the hero's next turn, read from the floor as it
// stands: the enemies' AP for this round, their walks through free cells, their hits with every chance
// taken at its lowest and its highest. Nothing is drawn from any random source and nothing changes, so
// asking never alters a run.
struct DangerForecast {
    // Hit points the hero may lose by the start of its next turn (the shield taken first, poison included).
    int32_t minLoss = 0;
    int32_t maxLoss = 0;
    // Of which the poison tick at the start of the hero's next turn.
    int32_t poisonMin = 0;
    int32_t poisonMax = 0;
    // The most one counterattack can deal when the hero strikes an enemy it can reach from where it stands.
    int32_t counterMax = 0;
    // Enemies that can strike the hero this round.
    int32_t strikers = 0;
    // The most could bring the hero to 0 HP.
    bool lethal = false;
    // Every cell an enemy can strike this round.
    std::vector<MapPos> reach;
};

class DangerPreview {
  public:
    static DangerForecast Forecast(Actor& hero);
    // The same with the hero standing on `at` instead (a cell it could walk to this turn).
    static DangerForecast Forecast(Actor& hero, const MapPos& at);

    // The damage of one hit of `striker` on `target` with this attack, before the target's shield, in whole
    // hit points: every chance (fluctuation, critical, block) at its lowest, then at its highest.
    struct Range {
        float min = 0;
        float max = 0;
    };
    static Range HitRange(Actor& striker, Actor& target, float attack);
    // All the hits of one attack command (a continuous attack's halving hits when it may happen).
    static Range AttackRange(Actor& striker, Actor& target);

  private:
    // Walking steps from `from` to every cell through free interior cells (-1: not reached), x * h + y, into
    // `steps`; the hero stands on `hero` instead of on `heroNow`.
    static void Walks(const MapManager& map, const MapPos& from, const MapPos& hero, const MapPos& heroNow,
                      std::vector<int>& steps);
};
