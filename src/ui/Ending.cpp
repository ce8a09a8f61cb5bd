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
#include "online/RunHistory.h"
#include "progression/PlayerDataManager.h"
#include "ui/WindowStack.h"

#include <algorithm>
#include <charconv>

// Difficulty 0 gives 250 and difficulty 3 gives 1000.
int32_t Ending::GetDifficultyScore(int32_t difficulty) {
    return difficulty * 250 + 250;
}

// At difficulty 2 the first 60 minutes are free: 70 minutes are 10 over and give 250, and from 120
// on the score is 0. Negative minutes count as none over and give 300.
int32_t Ending::GetTimeScore(int64_t minutes, int32_t difficulty) {
    const int64_t over = std::max<int64_t>(minutes - (difficulty * 15 + 30), 0);
    return static_cast<int32_t>(std::max<int64_t>(300 - over * 5, 0));
}

std::optional<int64_t> Ending::MinutesSinceStart(int64_t nowMs) {
    const std::string start = engine::Prefs::GetString(PPKey::startTime);
    int64_t startMs = 0;
    const auto [end, ec] = std::from_chars(start.data(), start.data() + start.size(), startMs);
    // The number must fill the whole text, so "12x" is refused instead of being read as 12.
    if (start.empty() || ec != std::errc() || end != start.data() + start.size()) return std::nullopt;
    // Whole minutes only: 119999 ms count as 1.
    return (nowMs - startMs) / 60000;
}

void Ending::Init() {
    Open();
    SetADBt();
    PlayerDataManager* player = PlayerDataManager::instance();
    player->money(player->money() + GetPrize());
    const MapData* run = Run();
    dfScore = GetDifficultyScore(run ? run->difficulty : 0);
    soulScore = GetSoulScore(run ? run->souls : std::vector<SoulData>{}, Config());
    // The time score counts once the server's clock answers; until then, and if it never does, the run
    // scores without it (never with the score of an earlier run).
    tScore = 0;
    ttScore = dfScore + soulScore;
    DrawText();
    _time = std::make_shared<TimeAnswer>();
    _time->baseScore = ttScore;
    _time->difficulty = run ? run->difficulty : 0;
    PastRun past = RunHistory::Ending(true, ttScore);
    _time->pastRun = past.id;
    pastRun = past.id;
    RunHistory::Add(std::move(past));
    GameManager* gm = GameManager::instance();
    if (gm && gm->cloudFunction) {
        const uint64_t id = session();
        gm->cloudFunction->GetNetTimeAsync([this, id, answer = _time](bool success, const std::string& result) {
            OnNetTime(id, answer, success, result);
        });
    } else {
        _time->arrived = true;
    }
    MapManager::DeleteStoredRun();
}

void Ending::OnNetTime(uint64_t id, const std::shared_ptr<TimeAnswer>& answer, bool success,
                       const std::string& result) {
    answer->arrived = true;
    int32_t time = 0;
    if (success) {
        const Parsed<NetTime> now =
            RecordReader::FromText<NetTime>(result, "GetTime", RecordReader::Missing::KeepDefault);
        // Without a stored start time there is nothing to measure: the time score stays 0.
        const std::optional<int64_t> minutes =
            now && now.value.time > 0 ? MinutesSinceStart(now.value.time) : std::nullopt;
        if (minutes) time = GetTimeScore(*minutes, answer->difficulty);
    }
    // The history keeps the score with its time points.
    if (time > 0)
        RunHistory::Change(answer->pastRun, [score = answer->baseScore + time](PastRun& r) { r.score = score; });
    // A score waiting for this answer goes now: with its time score, or without it when the clock failed.
    if (answer->upload) {
        (*answer->upload)["score"] = answer->baseScore + time;
        RunEndWindow::SendScore(std::move(*answer->upload));
        answer->upload.reset();
    }
    // An answer for a window the player has left must not write over the scores of a later run.
    if (!success || !IsSession(id)) return;
    tScore = time;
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
    SoulIconList::Set(prize, at(6) + std::to_string(GetPrize()));
    SoulIconList::Set(ad, at(7));
}

void Ending::UploadScore() {
    Upload(ttScore, engine::ordered_json::object(), RemindText(12));
}

void Ending::SendScore(engine::ordered_json param) {
    if (_time && !_time->arrived)
        _time->upload = std::move(param);
    else
        RunEndWindow::SendScore(std::move(param));
}

GameObjPool& Ending::Pool() {
    return Windows()->endingPool;
}
