#include "map/MapManager.h"

#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/PPKey.h"
#include "core/RecordReader.h"
#include "core/StoredRecord.h"
#include "engine/Mathf.h"
#include "engine/Prefs.h"
#include "engine/WallClock.h"
#include "map/FloorScreen.h"
#include "map/NetTime.h"
#include "map/TurnSnapshot.h"
#include "online/CloudFunctionCaller.h"
#include "progression/PlayerDataManager.h"

#include <optional>

void MapManager::StartNewGame(int32_t heroId, Difficulty df, std::optional<int64_t> seed) {
    SetGamerID();
    // A new run takes the place of the stored one at once: a run left on its first floor must not bring
    // the old one back at the next start.
    DeleteStoredRun();
    mapData = MapData(heroId, df);
    if (seed) mapData.seed = *seed;
    recorder.Begin(mapData);
    Create();
    RequestStartTime();
}

namespace {
// The stored run, or nullopt when there is none or it is damaged (then it is set aside).
std::optional<MapData> StoredRun() {
    const std::string text = engine::Prefs::GetString(PPKey::mapData);
    if (text.empty()) return std::nullopt;
    return StoredRecord::Read<MapData>(PPKey::mapData, text, Config());
}
} // namespace

bool MapManager::ContinueGame() {
    std::optional<MapData> stored = StoredRun();
    if (std::optional<TurnData> turn = TurnSnapshot::Stored(stored)) {
        recorder.Continue(turn->run, turn->commands);
        Resume(*turn);
        return true;
    }
    if (!stored) return false;
    mapData = std::move(*stored);
    recorder.Continue(mapData, std::nullopt);
    Create();
    return true;
}

bool MapManager::HasStoredRun() {
    const std::optional<MapData> stored = StoredRun();
    return TurnSnapshot::Stored(stored).has_value() || stored.has_value();
}

void MapManager::DeleteStoredRun() {
    // Damaged text that could not be kept aside stays where it is (as it does for a write).
    if (StoredRecord::MayOverwrite(PPKey::mapData)) engine::Prefs::DeleteKey(PPKey::mapData);
    TurnSnapshot::Delete();
    RunRecorder::Delete();
}

void MapManager::SaveTurn() {
    if (!storesTurns) return;
    // The record first: a snapshot is never ahead of the commands it counts.
    recorder.Store();
    TurnSnapshot::Write(TakeTurn());
}

void MapManager::RequestStartTime() {
    // An earlier run's token must never go with this run's score.
    engine::Prefs::DeleteKey(PPKey::startToken);
    GameManager* game = GameManager::instance();
    if (!game || !game->cloudFunction) return;
    game->cloudFunction->GetRunStartTime(mapData.seed, [](bool success, const std::string& result) {
        if (!success) return;
        const Parsed<NetTime> time =
            RecordReader::FromText<NetTime>(result, "GetTime", RecordReader::Missing::KeepDefault);
        // An answer without a time keeps the previous start time, as a failed request does.
        if (!time || time.value.time <= 0) return;
        engine::Prefs::SetString(PPKey::startTime, std::to_string(time.value.time));
        // The service's proof of when this run started, and which run it is (older services send none).
        if (!time.value.token.empty() && !engine::Prefs::HasKey(PPKey::startToken))
            engine::Prefs::SetString(PPKey::startToken, time.value.token);
    });
}

void MapManager::SetGamerID() {
    GameManager::GetGamerID();
}

int32_t MapManager::GetRandomRes(int value) {
    // The count wraps as a 32-bit integer does (only a tool's or a damaged save's count gets that far).
    mapData.rndTimes = engine::Mathf::WrapAdd(mapData.rndTimes, 1);
    const int32_t r = engine::Mathf::FloorToInt(seedRandom.Rand() * static_cast<float>(value));
    // A negative seed (a damaged save, a tool's argument) draws below zero; it is wrapped into the range
    // so that the pick is still an index of the caller's list.
    return r < 0 && value > 0 ? (r % value + value) % value : r;
}

bool MapManager::GetRandomRes(float value) {
    mapData.rndTimes = engine::Mathf::WrapAdd(mapData.rndTimes, 1);
    return seedRandom.Rand() < value;
}

int64_t MapManager::GetTime() { return engine::WallClock::NowMs(); }

int32_t MapManager::money() const { return PlayerDataManager::ToMoney(mapData.money); }

void MapManager::money(int32_t value) {
    const float c = PlayerDataManager::ClampMoney(value);
    // The counter shows the player's total: saved money plus the run's.
    if (FloorScreen* screen = Screen()) {
        const int32_t saved = PlayerDataManager::instance()->money();
        screen->CreateNumberBoard(true, saved + money(), saved + engine::Mathf::CeilToInt(c));
    }
    mapData.money = c / PlayerDataManager::maxMoney;
}
