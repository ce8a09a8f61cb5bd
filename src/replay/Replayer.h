#pragma once

#include "map/SoulData.h"
#include "replay/RunRecord.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class MapManager;

// Bounds on one replay: a record that needs more commands or more (processor) seconds is refused.
struct ReplayLimits {
    int maxCommands = 200000;
    double maxSeconds = 30;
};

// How a replayed run ended.
struct ReplayResult {
    bool ok = false;
    // Why the replay failed (damaged record, other version, a command the run could not take, a limit).
    std::string error;
    bool won = false;
    bool died = false;
    // The floor the run ended on, as the player counts them (1 to 51).
    int floor = 1;
    int heroId = 0;
    int soulScore = 0;
    // The ending's score for a win (difficulty + souls + time), the Deepest board's score for a death.
    int score = 0;
    std::vector<SoulData> souls;
    int commands = 0;
};

// The score a run's end brings: for a win the ending's (difficulty + souls + time, the time counted when the
// run's minutes are known), for a fall the Deepest board's (its souls).
int RunScore(bool won, const std::vector<SoulData>& souls, int difficulty, std::optional<int64_t> minutes);

// Plays a record headless (rules only: no window, no drawing, settings in memory; the player's stored settings
// are never touched) and says how it ended. `durationMinutes` scores a win's time (the service's own clock);
// without it the record's own start and end times are used.
//
// Threads: the engine's scene, clock, routines and random sources are one per process, so replays in one
// process run one at a time (this function takes a lock; calls from several threads are safe but serialised).
// The service replays side by side in worker processes of its own, one per core (cloud::WorkerRunVerifier).
ReplayResult ReplayRun(const RunRecord& record, const ReplayLimits& limits,
                       std::optional<int64_t> durationMinutes = {});

// Plays a record command by command in the current scene (the replay window): the game's settings are
// swapped for an in-memory copy while it runs and put back by Stop() or the destructor, so the player's
// progress never changes.
class Replayer {
public:
    Replayer() = default;
    ~Replayer();
    Replayer(const Replayer&) = delete;
    Replayer& operator=(const Replayer&) = delete;

    // Builds the run's first floor from the record; false (see Error()) when it cannot be played.
    bool Start(const RunRecord& record);
    // True when the game waits for the next command (the hero asked on the board, or a window open).
    bool Ready() const;
    // Gives the next command, first advancing the clock by hand until the game waits for it (a window that
    // plays at the real pace calls it only when Ready()); false once finished or when the command does not fit.
    bool Step();
    // The floor being played, as the player counts them.
    int Floor() const;
    bool Finished() const;
    // Plays on without stopping until `floor` is reached (or the run ends); false when it ended before.
    bool SkipToFloor(int floor);
    // The commands given so far.
    int CommandsDone() const { return static_cast<int>(_next); }
    const std::string& Error() const { return _error; }
    // The run's end so far (won, died, floor, souls, score).
    ReplayResult Result() const;
    // Puts the player's settings back (done by the destructor too).
    void Stop();

    // The game of the replay (null before Start).
    MapManager* Map() const { return _map; }
    // Called after the replay has built the game in the scene: at Start, and again where the record says the
    // run was left and continued (the game is then built anew, as a restarted app builds it).
    std::function<void()> onBuilt;
    // Set before Start where nothing is drawn (a check, the tool, the service): the rules' words, counters,
    // banners and effects are then not made (GameScene::ShowNothing); a watched replay shows them all.
    bool headless = false;

    // Why the record cannot be played with this game's data; empty when it can (version, hero, level, book,
    // difficulty, seeds).
    static std::string StartProblem(const RunRecord& record);

private:
    // Builds the game in the scene and continues the stored run, as a started app continues it.
    bool Build();
    // Advances the clock until the game waits for the player or the run is over; false when it never does.
    bool Settle();
    bool RunOver();
    // Gives one command; false (with the reason in _error) when the run does not take it.
    bool Give(const RecordedCommand& command);
    // The run left and continued here: at its turn snapshot, or at its floor's entrance.
    bool Continue(bool atEntrance);
    bool Fail(std::string why);

    RunRecord _record;
    MapManager* _map = nullptr;
    bool _won = false, _died = false;
    bool _swapped = false;
    std::string _playerFolder;
    size_t _next = 0;
    bool _started = false;
    bool _finished = false;
    std::string _error;
};
