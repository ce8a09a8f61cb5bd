/*
 * Keeps the command log of the current run in memory and writes it to Prefs on request. Begin
 * opens a fresh log, Add and EnterFloor extend it, End stamps the time, and Store saves a copy.
 * Continue reads the stored log back and cuts it to the moment being resumed. The _recording flag
 * gates all of these steps: only Begin and a Continue that succeeds set it, so the other calls do
 * nothing until then.
 */
#include "replay/RunRecorder.h"

#include "core/GameManager.h"
#include "core/PPKey.h"
#include "engine/Prefs.h"
#include "map/MapData.h"
#include "map/MapManager.h"
#include "progression/PlayerDataManager.h"

void RunRecorder::Begin(const MapData& run) {
    _record = RunRecord();
    _record.gameVersion = SOULSTAIR_VERSION;
    _record.seed = run.seed;
    _record.platformSeed = RunRecord::PlatformSeedOf(run.seed);
    _record.heroId = run.heroId;
    _record.difficulty = run.difficulty;
    if (const PlayerDataManager* players = PlayerDataManager::instance()) {
        const auto it = players->heroDatas.find(run.heroId);
        if (it != players->heroDatas.end() && it->second) {
            _record.heroLevel = it->second->level;
            _record.studied = it->second->studied;
            if (_record.studied) _record.book = it->second->bookData;
        }
    }
    _record.fast = engine::Prefs::GetInt(PPKey::fastMode, 0) != 0;
    _record.startTime = MapManager::GetTime();
    // floorStarts[n] is the number of commands given before floor n was entered, so floor 0 starts
    // at 0.
    _record.floorStarts = {0};
    _recording = true;
}

void RunRecorder::Add(const RecordedCommand& command) {
    if (_recording) _record.commands.push_back(command);
}

void RunRecorder::EnterFloor(int32_t level) {
    if (!_recording || level < 0) return;
    const auto given = static_cast<int32_t>(_record.commands.size());
    // Makes this floor's entry the last one: later entries are dropped and skipped floors get the
    // current count. With {0, 12} and 30 commands, entering floor 3 gives {0, 12, 30, 30}.
    _record.floorStarts.resize(static_cast<size_t>(level), given);
    _record.floorStarts.push_back(given);
}

void RunRecorder::End() {
    if (_recording) _record.endTime = MapManager::GetTime();
}

void RunRecorder::Store() const {
    if (_recording) engine::Prefs::SetStringSoon(PPKey::runRecord, WriteRunRecord(_record));
}

void RunRecorder::Delete() {
    if (engine::Prefs::HasKey(PPKey::runRecord)) engine::Prefs::DeleteKey(PPKey::runRecord);
}

void RunRecorder::Continue(const MapData& run, std::optional<int64_t> commands) {
    std::optional<RunRecord> stored = ReadRunRecordOfAnyVersion(engine::Prefs::GetString(PPKey::runRecord), nullptr);
    const bool fits = stored && stored->seed == run.seed && stored->heroId == run.heroId &&
                      stored->difficulty == run.difficulty;
    // Cleared before the checks, so each early return below leaves the run unrecorded.
    _recording = false;
    if (!fits) {
        // A run at its first floor's entrance that has drawn nothing yet is a new run (the bot starts so).
        if (!commands && run.level == 0 && run.rndTimes == 0) Begin(run);
        return;
    }
    RunRecord& r = *stored;
    if (commands) {
        // A count beyond the log is refused, because resize would otherwise pad it with default
        // commands.
        if (*commands < 0 || static_cast<size_t>(*commands) > r.commands.size()) return;
        r.commands.resize(static_cast<size_t>(*commands));
    } else {
        const auto level = static_cast<size_t>(run.level);
        if (run.level < 0 || level >= r.floorStarts.size() ||
            static_cast<size_t>(r.floorStarts[level]) > r.commands.size())
            return;
        r.commands.resize(static_cast<size_t>(r.floorStarts[level]));
        r.floorStarts.resize(level + 1);
    }
    // The marker is itself an entry in the log, so later floor starts count it: a log cut to 12
    // commands holds 13 after this. Its flag is true when resuming at a floor's entrance.
    r.commands.push_back(RecordedCommand::Resume(!commands));
    r.endTime = 0;
    _record = std::move(r);
    _recording = true;
}

std::optional<RunRecord> CurrentRunRecord() {
    const GameManager* gm = GameManager::instance();
    if (gm && gm->map && gm->map->recorder.Recording()) return gm->map->recorder.Record();
    return ReadRunRecordOfAnyVersion(engine::Prefs::GetString(PPKey::runRecord), nullptr);
}
