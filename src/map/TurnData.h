#pragma once

#include "actors/ActorState.h"
#include "buildings/BuildingState.h"
#include "buildings/SoulWindowMemory.h"
#include "core/ConfigManager.h"
#include "core/RecordOf.h"
#include "map/MapData.h"
#include "map/OpenQuestion.h"

#include <cstdint>
#include <string>
#include <vector>

// The turn snapshot: the whole floor after the hero's last completed command, stored as JSON beside the
// floor-entrance run so that a killed app or a reloaded page continues at that very turn, with the same
// future. The seeded generator is the run's seed and draw count; the platform source is its four words.
struct TurnData {
    static constexpr int32_t currentVersion = 1;

    int32_t version = currentVersion;
    // The run as it stands now (hit points, souls, gold, buffs, money, draws), not as it entered the floor.
    MapData run;
    // Rounds begun since the floor's map manager was made.
    int64_t roundsBegun = 0;
    // The actors and the buildings, each in the order of the floor's pieces (see their `at`).
    std::vector<ActorState> actors;
    std::vector<BuildingState> buildings;
    std::vector<uint64_t> platformRandom;
    // The hints shown so far.
    std::vector<int32_t> tutorialIds;
    SoulWindowMemory windows;
    OpenQuestion question;
    // The player's commands in the run's record by this turn (-1: a snapshot from before records were kept).
    int64_t commands = -1;

    // Empty when this is a snapshot the game could have written with this game data; otherwise what is wrong.
    std::string Problem(const ConfigManager& config) const;
};

template <class V, RecordOf<TurnData> R> void Fields(V& v, R& r) {
    v("version", r.version);
    v("run", r.run);
    v("roundsBegun", r.roundsBegun);
    v("actors", r.actors);
    v("buildings", r.buildings);
    v("platformRandom", r.platformRandom);
    v("tutorialIds", r.tutorialIds);
    v("windows", r.windows);
    v("question", r.question);
    v("commands", r.commands);
}
