#include "ui/RunEndWindow.h"

#include "buildings/SoulIconList.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/PPKey.h"
#include "engine/Base64.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Prefs.h"
#include "map/MapManager.h"
#include "online/CloudFunctionCaller.h"
#include "online/DailyRun.h"
#include "online/RewardVideoAdExample.h"
#include "online/RunHistory.h"
#include "online/ScoreUploads.h"
#include "progression/PlayerDataManager.h"
#include "replay/RunRecorder.h"
#include "ui/WindowStack.h"

int32_t RunEndWindow::GetPrize(int32_t difficulty, int32_t level) {
    const float prize = (static_cast<float>(difficulty) * 0.5f + 1) * static_cast<float>(level * 100 + 100);
    return engine::Mathf::CeilToInt(prize);
}

int32_t RunEndWindow::GetPrize() {
    const MapData* run = Run();
    return run ? GetPrize(run->difficulty, run->level) : 0;
}

int32_t RunEndWindow::GetSoulScore(const std::vector<SoulData>& souls, const ConfigManager& config) {
    int32_t blue = 0, purple = 0, golden = 0;
    for (const SoulData& soul : souls) {
        const bool known = soul.id >= 0 && static_cast<size_t>(soul.id) < config.soulInfos.size();
        const int32_t quality = known ? config.soulInfos[static_cast<size_t>(soul.id)].quality : 0;
        (quality == 0 ? blue : quality == 1 ? purple : golden) += soul.amount;
    }
    return blue * 6 + purple * 8 + golden * 10;
}

void RunEndWindow::Open() {
    ++_session;
    _open = true;
    // A reminder about the floor just played (its danger, its enemies' turn) no longer holds.
    if (WindowStack* ui = Windows()) ui->PutAwayRemind();
}

void RunEndWindow::SetADBt() {
    if (adBt) adBt->SetActive(true);
}

void RunEndWindow::WatchAD() {
    GameManager* gm = GameManager::instance();
    if (!gm || !gm->rewardVideoAd) return;
    const uint64_t session = _session;
    const int32_t amount = GetPrize();
    gm->rewardVideoAd->onAdComplete = [this, session, amount] { OnAdReward(session, amount); };
    gm->rewardVideoAd->LoadReward();
}

void RunEndWindow::OnAdReward(uint64_t session, int32_t amount) {
    PlayerDataManager* player = PlayerDataManager::instance();
    MapManager* map = GameManager::instance() ? GameManager::instance()->map : nullptr;
    if (!IsSession(session) || !map) {
        // The player has left the window: the run's money has been paid already, so the reward goes to the
        // player directly instead of to a run that no longer reaches anyone.
        player->money(player->money() + amount);
        return;
    }
    map->money(map->money() + amount);
    if (adBt) adBt->SetActive(false);
}

void RunEndWindow::BackStartMenu() {
    if (!_open) return;
    _open = false;
    GameManager* gm = GameManager::instance();
    MapManager* map = gm ? gm->map : nullptr;
    if (map) {
        PlayerDataManager* player = PlayerDataManager::instance();
        player->money(player->money() + map->money());
        // Paid once: the finished run keeps no money that could reach the player again.
        map->mapData.money = 0;
    }
    WindowStack* ui = Windows();
    if (ui) {
        Pool().Put(gameObject);
        ui->UpdatePopUpwindowChildren();
    }
    if (map) map->Exit();
    if (ui) ui->CreateGameMenu();
}

void RunEndWindow::Upload(int32_t score, const engine::ordered_json& board, const std::string& sent) {
    WindowStack* ui = Windows();
    const std::string name = engine::Prefs::GetString(PPKey::userName);
    if (name.empty()) {
        // The settings window opens over this one, where the nickname is set; this window waits under it.
        if (!ui) return;
        ui->CreateGameSetting();
        ui->CreateRemindBoard(11);
        return;
    }
    const MapData* run = Run();
    engine::ordered_json param;
    param["id"] = engine::Prefs::GetString(PPKey::gamerID);
    param["score"] = score;
    param["nickname"] = name;
    param["heroId"] = run ? run->heroId : 0;
    param["souls"] = CloudFunctionCaller::Souls(run ? run->souls : std::vector<SoulData>{});
    for (const auto& [key, value] : board.items())
        param[key] = value;
    // The run's record and start token let the service replay it and mark it verified.
    if (const std::optional<RunRecord> record = CurrentRunRecord())
        param["run"] = engine::Base64::Encode(WriteRunRecord(*record));
    if (const std::string token = engine::Prefs::GetString(PPKey::startToken); !token.empty())
        param["token"] = token;
    // The daily challenge's run goes to the day's board with the day's own token.
    DailyRun::ToDailyBoard(param);
    // One request id for this upload: a repeat of it the service answers without a second row.
    param["requestId"] = GameManager::NewGuid();
    RunHistory::Change(pastRun,
                       [id = param["requestId"].get<std::string>()](PastRun& r) { r.uploadId = id; });
    // The day's run says it went to the day's board.
    const bool daily = param.value("board", "") == "daily";
    GameManager* gm = GameManager::instance();
    if (ui)
        ui->CreateRemindBoard(daily && gm ? SoulIconList::Entry(gm->languages.GetLanguageText().daily, 11)
                                          : sent);
    BackStartMenu();
    SendScore(std::move(param));
}

std::string RunEndWindow::RemindText(size_t i) {
    const GameManager* gm = GameManager::instance();
    return gm ? SoulIconList::Entry(gm->languages.GetLanguageText().remind, i) : std::string();
}

void RunEndWindow::SendScore(engine::ordered_json param) {
    ScoreUploads::Send(param);
}
