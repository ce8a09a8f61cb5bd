#pragma once

#include "core/ConfigManager.h"
#include "map/Floor.h"
#include "map/MapData.h"
#include "map/MapPos.h"
#include "map/SeedRandom.h"
#include "map/TurnData.h"
#include "replay/RunRecorder.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <utility>
#include <vector>

class Actor;

// The run: its saved record, its seeded generator, starting and continuing it, and its floors.
class MapManager : public Floor {
public:
    // The current run (a default record until a run is started or continued). Held here for the whole
    // run; other parts use it through a reference to this member.
    MapData mapData;
    // The run's generator; rebuilt from mapData.seed and mapData.rndTimes by Create().
    SeedRandom seedRandom{0, 0};
    // The run's record: its seeds, starting state and the player's commands (stored with the run).
    RunRecorder recorder;

    void Init();
    // Builds the floor of mapData.level from the run's seed and draw count.
    void Create();

    // Starts a new run with this hero and difficulty (nothing is stored until the next floor); `seed` gives
    // its floors (the daily challenge's), else the current time does.
    void StartNewGame(int32_t heroId, Difficulty df, std::optional<int64_t> seed = std::nullopt);
    // Continues the stored run at its last turn snapshot, or at its floor's entrance when there is no
    // snapshot of it; false when there is neither or both are damaged (set aside, see HasStoredRun).
    bool ContinueGame();
    // True when a run is stored and reads back whole (its floor entrance or its turn snapshot). A damaged
    // stored run is moved to a backup key ("mapData.damaged"), logged, and from then on counts as no stored run.
    static bool HasStoredRun();
    // Deletes the stored run and its turn snapshot: a finished run, or one a new run replaces, can no longer
    // be continued.
    static void DeleteStoredRun();

    // Stores the turn snapshot of the floor as it stands, when the game waits for the player's command.
    void SaveTurn();
    // Off where no run is ever continued from the store (the headless bot in memory, a replay): the turn and the
    // run's record, which nothing would read, are not stored.
    bool storesTurns = true;
    // The floor as it stands: the run, every actor and building, both random sources, the hints.
    TurnData TakeTurn() const;
    // Rebuilds the floor of a turn snapshot, as it was, and gives the hero its turn again.
    void Resume(const TurnData& turn);
    // True while the hero is asked for a command on the board (no window open, nobody else acting).
    bool WaitsForCommand() const;
    // True while the hero is asked a building's question: the window of the building it used, alone open.
    bool WaitsForAnswer() const;
    // Stores the turn at the start of the next frame, if the hero is then asked on the board: the work that
    // asked the hero (a blow still being dealt, a window's continuation) is over by then, and so are its draws.
    static void SaveTurnWhenSettled();
    void KeepTurnWhenSettled() override { SaveTurnWhenSettled(); }
    // The hero's move marks drawn anew for the floor as it stands (only while it is asked to move).
    void RefreshHeroMarks();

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

    // ---- the floor (its cells, tiles and pools: Floor) ----
    // Templates: each makes a new object of its kind (Init supplies plain ones where none is set).
    std::function<engine::GameObject*()> buildingPfb, heroPfb, enemyPfb, summonPfb;
    // The free cells of the floor being generated.
    std::vector<MapPos> posList;
    // Rounds begun since the map manager was made (a statistic for tools; kept by the turn snapshot).
    int64_t roundsBegun = 0;

    // The platform random source starts each floor afresh from the run's seed and the floor, so a run continued
    // at a floor's entrance, the bot and a replay all roll as the straight run did.
    void SeedFloorRolls();
    void CreateFloor();
    void CreateMapElements();
    void GetPosList();
    MapPos GetRandomPos();
    // A free cell with x >= limit.first and y >= limit.second; (3, 3) without a draw when there is none.
    MapPos GetRandomPos(std::pair<int32_t, int32_t> limit);
    int32_t GetEnemyID(EnemyType type);
    void CreateHero();
    void CreateEnemys(EnemyType type, int32_t amount);
    void CreateEnemy(int32_t id, MapPos pos);
    void CreateRandomBuilding(BuildingType type, int32_t amount, float chance);
    void CreateBuilding(MapPos pos, BuildingType type);
    void CreateSummon(MapPos pos, int32_t id, int32_t level) override;
    void RecoverMapElements();

    // ---- rounds ----
    void BeginningOfTheBattle();
    void UpdateRound();
    void NextActorAct() override;
    void GoToNextLevel();
    void Exit();

private:
    // Asks the cloud service for the time and stores it as the run's start time when it answers.
    void RequestStartTime();
    void SetGamerID();
    // Takes an object of a kind from its pool, or makes one from its template, and puts it on cell pos.
    engine::GameObject* PlaceObject(GameObjPool& pool, const std::function<engine::GameObject*()>& pfb,
                                    const MapPos& pos, bool localSpace);
    void MakeSceneContent();
    // Puts a saved actor back on its cell, as it was.
    Actor* PlaceActor(const ActorState& saved);
};
