#include "ui/Ending.h"

#include "buildings/SoulIconList.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/PPKey.h"
#include "core/RecordReader.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "map/MapManager.h"
#include "map/NetTime.h"
#include "online/CloudFunctionCaller.h"
#include "progression/PlayerDataManager.h"
#include "ui/GameOver.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <charconv>

int32_t Ending::GetDifficultyScore(int32_t difficulty) {
    return difficulty * 250 + 250;
}

int32_t Ending::GetSoulScore(const std::vector<SoulData>& souls, const ConfigManager& config) {
    int32_t blue = 0, purple = 0, golden = 0;
    for (const SoulData& soul : souls) {
        const bool known = soul.id >= 0 && static_cast<size_t>(soul.id) < config.soulInfos.size();
        const int32_t quality = known ? config.soulInfos[static_cast<size_t>(soul.id)].quality : 0;
        (quality == 0 ? blue : quality == 1 ? purple : golden) += soul.amount;
    }
    return blue * 6 + purple * 8 + golden * 10;
}

int32_t Ending::GetTimeScore(int64_t minutes, int32_t difficulty) {
    const int64_t over = std::max<int64_t>(minutes - (difficulty * 15 + 30), 0);
    return static_cast<int32_t>(std::max<int64_t>(300 - over * 5, 0));
}

std::optional<int64_t> Ending::MinutesSinceStart(int64_t nowMs) {
    const std::string start = engine::Prefs::GetString(PPKey::startTime);
    int64_t startMs = 0;
    const auto [end, ec] = std::from_chars(start.data(), start.data() + start.size(), startMs);
    if (start.empty() || ec != std::errc() || end != start.data() + start.size()) return std::nullopt;
    return (nowMs - startMs) / 60000;
}

void Ending::Init() {
    Open();
    SetADBt();
    PlayerDataManager* player = PlayerDataManager::instance();
    player->money(player->money() + GameOver::GetPrize());
    const MapData* run = Run();
    dfScore = GetDifficultyScore(run ? run->difficulty : 0);
    soulScore = GetSoulScore(run ? run->souls : std::vector<SoulData>{}, Config());
    // The time score counts once the server's clock answers; until then, and if it never does, the run
    // scores without it (never with the score of an earlier run).
    tScore = 0;
    ttScore = dfScore + soulScore;
    DrawText();
    GameManager* gm = GameManager::instance();
    if (gm && gm->cloudFunction) {
        const uint64_t id = session();
        gm->cloudFunction->GetNetTimeAsync(
            [this, id](bool success, const std::string& result) { OnNetTime(id, success, result); });
    }
    MapManager::DeleteStoredRun();
}

void Ending::OnNetTime(uint64_t id, bool success, const std::string& result) {
    // An answer for a window the player has left must not write over the scores of a later run.
    if (!success || !IsSession(id)) return;
    const Parsed<NetTime> now =
        RecordReader::FromText<NetTime>(result, "GetTime", RecordReader::Missing::KeepDefault);
    if (!now || now.value.time <= 0) return;
    const MapData* run = Run();
    const std::optional<int64_t> minutes = MinutesSinceStart(now.value.time);
    // Without a stored start time there is nothing to measure: the time score stays 0.
    tScore = minutes ? GetTimeScore(*minutes, run ? run->difficulty : 0) : 0;
    ttScore = dfScore + soulScore + tScore;
    DrawText();
}

void Ending::DrawText() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    const auto& texts = gm->languages.GetLanguageText().ending;
    auto at = [&texts](size_t i) { return SoulIconList::Entry(texts, i); };
    SoulIconList::Set(title, at(8));
    SoulIconList::Set(backBt, at(0));
    SoulIconList::Set(totalScore, at(1) + std::to_string(ttScore));
    SoulIconList::Set(score, at(2) + std::to_string(dfScore) + "\n" + at(3) + std::to_string(soulScore) +
                                 "\n" + at(4) + std::to_string(tScore));
    SoulIconList::Set(uploadScoreBt, at(5));
    SoulIconList::Set(prize, at(6) + std::to_string(GameOver::GetPrize()));
    SoulIconList::Set(ad, at(7));
}

void Ending::UploadScore() {
    Upload(ttScore, engine::ordered_json::object());
}

GameObjPool& Ending::Pool() {
    return UIManager::Current()->endingPool;
}
