#pragma once

#include "replay/RunRecord.h"

#include <cstdint>
#include <optional>

class MapData;

// The current run's record as the game keeps it: begun with a new run, given every command the game accepts
// (the hero's commands and the building windows' answers), stored with the floor entrance and with each turn
// snapshot (PPKey::runRecord), and cut back to what the stored run had when a run is continued.
class RunRecorder {
public:
    // A new run: the seeds, the hero's level and book from the player's progress, the client's start time.
    void Begin(const MapData& run);
    // A command the game accepted; ignored while no run is recorded.
    void Add(const RecordedCommand& command);
    // The run entered floor `level` (0 for the first).
    void EnterFloor(int32_t level);
    // The run ended (won or fallen): its end time.
    void End();
    // Writes the record beside the stored run.
    void Store() const;
    static void Delete();
    // The run `run` continued from what is stored: at a turn snapshot that counted `commands`, or at its floor's
    // entrance (nullopt). The stored record is cut back to that moment and the continue noted in its log; a run
    // continued at its first floor's entrance with no record is a new one. A stored record that does not fit
    // the run leaves it unrecorded.
    void Continue(const MapData& run, std::optional<int64_t> commands);

    bool Recording() const { return _recording; }
    const RunRecord& Record() const { return _record; }

private:
    RunRecord _record;
    bool _recording = false;
};

// The record of the run being played, or of the last one played in this scene; else the stored one; nullopt
// when there is none.
std::optional<RunRecord> CurrentRunRecord();
