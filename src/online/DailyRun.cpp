/*
 * Keeps the day's challenge as text in the stored settings and hands it back only while the
 * current run matches it, which decides whether an upload is marked for the daily board.
 */
#include "online/DailyRun.h"

#include "core/GameParts.h"
#include "core/PPKey.h"
#include "core/RecordReader.h"
#include "core/RecordWriter.h"
#include "engine/Prefs.h"
#include "map/MapData.h"

void DailyRun::Begin(const DailyData& challenge) {
    engine::Prefs::SetString(PPKey::dailyRun, RecordWriter::ToText(challenge));
}

std::optional<DailyData> DailyRun::Current() {
    const std::string text = engine::Prefs::GetString(PPKey::dailyRun);
    const MapData* run = Run();
    if (text.empty() || !run) return std::nullopt;
    Parsed<DailyData> kept =
        RecordReader::FromText<DailyData>(text, PPKey::dailyRun, RecordReader::Missing::KeepDefault);
    // The stored text outlives its run, so a later run that differs in seed, hero or difficulty
    // gets nullopt here.
    if (!kept.ok() || kept.value.seed != run->seed || kept.value.hero != run->heroId ||
        kept.value.difficulty != run->difficulty)
        return std::nullopt;
    return std::move(kept.value);
}

void DailyRun::ToDailyBoard(engine::ordered_json& upload) {
    const std::optional<DailyData> challenge = Current();
    if (!challenge) return;
    const MapData* run = Run();
    upload["board"] = "daily";
    upload["date"] = challenge->date;
    // Levels count from 0 and floors from 1: level 0 uploads as floor 1.
    upload["floor"] = run ? run->level + 1 : 1;
    upload["token"] = challenge->token;
}
