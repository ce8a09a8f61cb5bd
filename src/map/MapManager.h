#pragma once

#include "core/ConfigManager.h"
#include "engine/Component.h"
#include "map/MapData.h"
#include "map/SeedRandom.h"

#include <cstdint>

// The run: its saved record, its seeded generator, starting and continuing it, and its floors.
class MapManager : public engine::Component {
public:
    // The current run (a default record until a run is started or continued). Held here for the whole
    // run; other parts use it through a reference to this member.
    MapData mapData;
    // The run's generator; rebuilt from mapData.seed and mapData.rndTimes by Create().
    SeedRandom seedRandom{0, 0};

    void Init();
    // Builds the floor of mapData.level from the run's seed and draw count.
    void Create();

    // Starts a new run with this hero and difficulty (nothing is stored until the next floor).
    void StartNewGame(int32_t heroId, Difficulty df);
    // Continues the stored run; false when there is none or it is damaged (set aside, see HasStoredRun).
    bool ContinueGame();
    // True when a run is stored and reads back whole. A damaged stored run is moved to a backup key
    // ("mapData.damaged"), logged, and from then on counts as no stored run.
    static bool HasStoredRun();

    // The only two seeded draws; each counts itself in mapData.rndTimes.
    // An index in [0, value) for value >= 1.
    int32_t GetRandomRes(int value);
    // A chance: true when the draw is below value. Pass a float (0.5f): a double would be ambiguous.
    bool GetRandomRes(float value);
    bool GetRandomRes(double value) = delete;

    // The current UTC time in milliseconds since 1970-01-01 00:00.
    static int64_t GetTime();

    // The run's money (kept as a fraction of PlayerDataManager::maxMoney); setting clamps it to
    // [0, maxMoney].
    int32_t money() const;
    void money(int32_t value);

private:
    // Asks the cloud service for the time and stores it as the run's start time when it answers.
    void RequestStartTime();
    void SetGamerID();
};
