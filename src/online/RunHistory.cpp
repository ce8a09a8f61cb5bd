/*
 * Builds the record of a finished run from the live game state and keeps a capped list of such
 * records in the stored settings. Every change reads the whole list, alters it in memory and
 * writes it back, so no copy is held between calls. Ending only fills a record in; storing it
 * takes a separate Add, and later changes find it by its id or its upload id.
 */
#include "online/RunHistory.h"

#include "actors/Actor.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/PPKey.h"
#include "core/RecordWriter.h"
#include "core/StoredRecord.h"
#include "engine/Base64.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "map/MapManager.h"
#include "online/DailyRun.h"
#include "progression/PlayerDataManager.h"
#include "replay/RunRecorder.h"
#include "ui/Ending.h"

#include <algorithm>
#include <cstdio>

std::vector<PastRun> RunHistory::Load() {
    const std::string text = engine::Prefs::GetString(PPKey::runHistory);
    if (text.empty()) return {};
    // Unreadable text gives the same empty list as no text, so callers need no error case.
    std::optional<PastRuns> stored = StoredRecord::Read<PastRuns>(PPKey::runHistory, text, Config());
    return stored ? std::move(stored->runs) : std::vector<PastRun>{};
}

void RunHistory::Save(const std::vector<PastRun>& runs) {
    // Damaged text that could not be kept aside yet is not written over.
    if (!StoredRecord::MayOverwrite(PPKey::runHistory)) return;
    PastRuns doc;
    doc.runs = runs;
    engine::Prefs::SetString(PPKey::runHistory, RecordWriter::ToText(doc));
}

void RunHistory::Add(PastRun run) {
    std::vector<PastRun> runs = Load();
    runs.push_back(std::move(run));
    // With 201 runs, end() - 200 is begin() + 1, so just the oldest goes.
    if (runs.size() > kept) runs.erase(runs.begin(), runs.end() - kept);
    Save(runs);
}

void RunHistory::Change(const std::string& id, const std::function<void(PastRun&)>& change) {
    std::vector<PastRun> runs = Load();
    const auto it = std::find_if(runs.begin(), runs.end(), [&](const PastRun& r) { return r.id == id; });
    if (it == runs.end()) return;
    change(*it);
    Save(runs);
}

void RunHistory::UploadAnswered(const std::string& requestId, bool verified) {
    // Ending sets no upload id, so an empty one must not be searched for. A refusal changes
    // nothing: the mark is only ever set here.
    if (requestId.empty() || !verified) return;
    std::vector<PastRun> runs = Load();
    const auto it =
        std::find_if(runs.begin(), runs.end(), [&](const PastRun& r) { return r.uploadId == requestId; });
    if (it == runs.end()) return;
    it->verified = true;
    Save(runs);
}

PastRun RunHistory::Ending(bool won, int32_t score) {
    PastRun run;
    run.id = GameManager::NewGuid();
    run.endedAt = MapManager::GetTime();
    run.won = won;
    run.score = score;
    if (const MapData* data = Run()) {
        run.heroId = data->heroId;
        run.difficulty = data->difficulty;
        // Levels count from 0, floors from 1.
        run.floor = data->level + 1;
    }
    const auto& heroes = PlayerDataManager::instance()->heroDatas;
    if (const auto it = heroes.find(run.heroId); it != heroes.end() && it->second)
        run.heroLevel = it->second->level;
    if (const std::optional<DailyData> daily = DailyRun::Current()) run.date = daily->date;
    // Its record, to watch it again (kept as the upload sends it).
    if (const std::optional<RunRecord> record = CurrentRunRecord())
        run.record = engine::Base64::Encode(WriteRunRecord(*record));
    // An unknown start time, or one later than the end, counts as 0 minutes.
    run.minutes =
        static_cast<int32_t>(std::max<int64_t>(Ending::MinutesSinceStart(run.endedAt).value_or(0), 0));
    const MapManager* map = Map();
    const Actor* acting = map && map->currActor ? map->currActor->GetComponent<Actor>() : nullptr;
    // Read from whoever is acting at this moment, so Ending has to run before the turn passes on.
    if (!won && acting && acting->gameObject->tag == "enemy") run.killer = acting->actorId();
    return run;
}

std::map<int32_t, int32_t> RunHistory::BestFloors(const std::vector<PastRun>& runs) {
    std::map<int32_t, int32_t> best;
    // The lookup starts a new hero at 0; floors 3, 7 and 5 then leave 7.
    for (const PastRun& run : runs)
        best[run.heroId] = std::max(best[run.heroId], run.floor);
    return best;
}

std::string RunHistory::Date(int64_t ms) {
    // Days since 1970 to a civil date (the proleptic Gregorian calendar).
    int64_t days = ms / 86400000;
    // Division rounds toward zero, so -1 ms would give day 0; this makes it day -1, 1969-12-31.
    if (ms % 86400000 < 0) --days;
    // Counts from 1 March of year 0, which puts the leap day at the end of a year. For ms 0: days
    // 719468, era 4, yoe 369, doy 306, mp 10, so 1 January.
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // January and February close a year begun in March, hence the added 1: 369 + 1600 + 1 is 1970.
    const int64_t year = yoe + era * 400 + (month <= 2);
    char out[48];
    std::snprintf(out, sizeof out, "%04lld-%02lld-%02lld", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(day));
    return out;
}
