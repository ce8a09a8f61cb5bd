#pragma once

#include "map/MapData.h"
#include "map/TurnData.h"

#include <optional>
#include <string>

// The turn snapshot in the stored settings (PPKey::turnData): taken from the floor when the game waits for the
// player again, read back when a run continues. It stands beside the floor-entrance run (PPKey::mapData), which
// stays as it is; a snapshot that does not read, or belongs to another run than that one, is set aside.
class TurnSnapshot {
public:
    static std::string ToText(const TurnData& turn);
    // Stores `turn` through the settings' usual atomic write, without waiting for the disk's flush (a killed app
    // keeps it; a power loss may bring back an earlier turn); false when it was not stored.
    static bool Write(const TurnData& turn);
    // The stored snapshot when there is one that reads back whole and continues `entrance` (the stored
    // floor-entrance run: same seed, hero, difficulty and floor; any run when there is none stored). One of an
    // earlier floor of that run is over and deleted; one of another run is set aside.
    static std::optional<TurnData> Stored(const std::optional<MapData>& entrance);
    static void Delete();
};
