/*
 * Runs the main menu from opening to closing. Each opening decides whether a stored run may be
 * continued, draws the captions and asks the service for the time that governs the video button.
 * Beside this a coroutine starts the store platform, whose answer reveals the button group.
 * Starting or continuing a run closes the menu first, while the other windows open with the menu
 * left in place. Time answers and finished videos come back later through callbacks, so state is
 * looked up again when they run.
 */
#include "ui/GameMenu.h"

#include "audio/SoundManager.h"
#include "core/DeploymentSettings.h"
#include "core/GameManager.h"
#include "core/GameParts.h"
#include "core/PPKey.h"
#include "core/RecordReader.h"
#include "core/SoundEffectPath.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Shell.h"
#include "engine/ui/Text.h"
#include "map/MapManager.h"
#include "map/NetTime.h"
#include "online/CloudFunctionCaller.h"
#include "online/RewardCode.h"
#include "online/ScoreUploads.h"
#include "online/RewardVideoAdExample.h"
#include "online/StorePlatform.h"
#include "progression/PlayerDataManager.h"
#include "ui/InfoPageLink.h"
#include "ui/WindowStack.h"
#include "ui/UiKit.h"

#include <charconv>

namespace {

// The service's time in an answer, or 0 when the answer holds none.
int64_t TimeOf(bool success, const std::string& result) {
    // A failed call and an unreadable answer both give 0, which is why callers accept only times
    // above 0.
    if (!success) return 0;
    const Parsed<NetTime> time =
        RecordReader::FromText<NetTime>(result, "GetTime", RecordReader::Missing::KeepDefault);
    return time ? time.value.time : 0;
}

// Gives 0 unless the whole text is one number: "12x" parses 12 but stops before the x, so it
// counts as 0. A time of 0 lies so far back that the cool-down has passed.
int64_t StoredAdTime() {
    const std::string text = engine::Prefs::GetString(PPKey::adTime, "0");
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Without a game manager or cloud caller the callback is never called, so a caller must leave
// things in a state that can stand without an answer.
void AskTime(CloudFunctionCaller::CloudCallback callback) {
    GameManager* gm = GameManager::instance();
    if (gm && gm->cloudFunction) gm->cloudFunction->GetNetTimeAsync(std::move(callback));
}
} // namespace

void GameMenu::Init() {
    GameManager* gm = GameManager::instance();
    // Until the compliance check has been asked for (a menu closed at once by a developer shortcut has not).
    if (!_complianceAsked) StartCoroutine(PlatformStart());
    // The flag keeps a second Init without a Close between them from adding the redraw handler
    // twice.
    if (gm && !_listening) {
        _redraw = Multicast<>::Bind(this, &GameMenu::DrawText);
        gm->languages.redrawText.Add(_redraw);
        _listening = true;
    }
    bool continueShown = false;
    // Must run before the current version is written below: it compares the stored version with
    // this one, and after the write an older run would pass as a current one.
    CheckStoredRun(continueShown);
    if (continueBt) continueBt->SetActive(continueShown);
    if (engine::Prefs::GetString(PPKey::gameVersion) != GameManager::version)
        engine::Prefs::SetString(PPKey::gameVersion, GameManager::version);
    DrawText();
    if (gm && gm->soundManager) gm->soundManager->PlayBGM(SoundEffectPath::BGM2, 1);
    SetADBt();
    // A reward code or a score sent earlier whose answer was lost is sent again each time the menu opens.
    RewardCode::RetryPending();
    ScoreUploads::Retry();
}

// Finds a free key by counting up from 2. For a saved key "run" and version "1.2" it tries
// "run.version-1.2", then "run.version-1.2.2", then "run.version-1.2.3", so a run set aside
// earlier is not overwritten.
std::string GameMenu::SetAsideKey(const std::string& savedKey, const std::string& storedVersion) {
    const std::string base = savedKey + ".version-" + (storedVersion.empty() ? "unknown" : storedVersion);
    std::string key = base;
    for (int n = 2; engine::Prefs::HasKey(key); ++n)
        key = base + "." + std::to_string(n);
    return key;
}

// Writes continueShown only when the versions match, so the caller must set it to false
// beforehand. On a mismatch the entrance and the turn are handled separately, and an empty one is
// skipped.
void GameMenu::CheckStoredRun(bool& continueShown) {
    const std::string stored = engine::Prefs::GetString(PPKey::gameVersion);
    if (stored == GameManager::version) {
        continueShown = MapManager::HasStoredRun();
        return;
    }
    // Kept under a key of its own instead of deleted: a later version may be able to read it.
    for (const char* saved : {PPKey::mapData, PPKey::turnData}) {
        const std::string run = engine::Prefs::GetString(saved);
        if (run.empty()) continue;
        const std::string key = SetAsideKey(saved, stored);
        // The copy has to be stored before the original is deleted; when that fails, the original
        // stays under its own key.
        if (!engine::Prefs::SetString(key, run)) {
            engine::Log::Warn("the run of version '" + stored + "' could not be kept aside; it stays stored");
            continue;
        }
        engine::Prefs::DeleteKey(saved);
        engine::Log::Info("the stored run of version '" + stored + "' is kept aside under " + key);
    }
}

void GameMenu::Close() {
    GameManager* gm = GameManager::instance();
    // Removes the handler and clears the flag together, so that the next Init registers again.
    if (gm && _listening) gm->languages.redrawText.Remove(_redraw);
    _listening = false;
    WindowStack* ui = Windows();
    if (!ui) return;
    ui->gameMenuPool.Put(gameObject);
    ui->UpdatePopUpwindowChildren();
}

void GameMenu::DrawText() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    const auto& list = gm->languages.GetLanguageText().gameMenu;
    UiKit::SetText(newGameTt, list, 0);
    UiKit::SetText(continueGameTt, list, 1);
    UiKit::SetText(productionStaffTt, list, 2);
    UiKit::SetText(recommendTt, list, 3);
    UiKit::SetText(settingTt, list, 4);
    UiKit::SetText(leaderboardTt, list, 5);
    UiKit::SetText(pokedexTt, list, 6);
    // The indexes are places in the language document and not the order of the buttons, so a new
    // caption needs an index that is still free there.
    UiKit::SetText(historyTt, list, 11);
    UiKit::SetText(dailyTt, list, 10);
    UiKit::SetText(endGameTt, list, 7);
    // The second row's captions keep a margin inside their buttons, a long word set a little smaller.
    for (engine::Text* t : {dailyTt, leaderboardTt, historyTt, pokedexTt, productionStaffTt, recommendTt})
        UiKit::FitOneLine(t, rowCaptionSize, rowCaptionSize - 6, rowCaptionMargin);
    // Index 8 is checked because the list may be shorter; the number is then filled into an empty
    // text.
    if (adTt) adTt->text = LanguageManager::FillNumber(list.size() > 8 ? list[8] : std::string(), adReward);
    if (versionTt) versionTt->text = "v" + GameManager::version;
}

engine::Routine GameMenu::PlatformStart() {
    StorePlatform* platform = StorePlatform::Current();
    const std::string clientId = DeploymentSettings::String("storeClientId");
    platform->InitAccountLogin(clientId);
    // The callback is handed over before StartCompliance asks, so even an immediate answer reaches
    // OnCompliance.
    platform->InitCompliance({clientId, false},
                             [this](int code, const std::string& msg) { OnCompliance(code, msg); });
    co_await engine::Wait(0.25f);
    _complianceAsked = true;
    platform->StartCompliance(GameManager::GetGamerID());
}

void GameMenu::OnCompliance(int code, const std::string& errorMsg) {
    // Any other code leaves the buttons as they are; it does not hide buttons already shown.
    if (code != StorePlatform::playAllowed) {
        engine::Log::Info("the store platform does not allow play now (" + std::to_string(code) + " " +
                          errorMsg + ")");
        return;
    }
    engine::Log::Info("the store platform allows play");
    ButtonsShow();
}

void GameMenu::ButtonsHide() {
    if (buttons) buttons->SetActive(false);
}

void GameMenu::ButtonsShow() {
    if (buttons) buttons->SetActive(true);
}

void GameMenu::SetADBt() {
    AskTime([this](bool success, const std::string& result) {
        const int64_t now = TimeOf(success, result);
        if (now <= 0 || !adBt) return;
        // The cool-down of 1860000 ms is 31 minutes. With a stored time of 10000000 the button
        // shows from 11860000 on, and before that it is hidden.
        adBt->SetActive(now - StoredAdTime() >= adCoolDownMs);
    });
}

void GameMenu::StartNewGame() {
    WindowStack* ui = Windows();
    if (!ui) return;
    // With no run to lose, the hero menu opens straight away. Otherwise a warning comes first: its
    // first callback deletes the run and goes on, its second does nothing and so leaves both run
    // and menu untouched.
    if (!MapManager::HasStoredRun()) {
        Close();
        ui->CreateHeroMenu();
        return;
    }
    ui->CreateWarning(
        6,
        [this] {
            MapManager::DeleteStoredRun();
            Close();
            // The window stack is fetched again because this runs later than the click that raised
            // the warning.
            if (WindowStack* u = Windows()) u->CreateHeroMenu();
        },
        [] {});
}

void GameMenu::ContinueGame() {
    GameManager* gm = GameManager::instance();
    // The menu closes before the map takes over, so a failed continue has to create it anew below.
    Close();
    // A run that no longer reads back (set aside as damaged) cannot continue: the menu comes back.
    if (gm && gm->map && gm->map->ContinueGame()) return;
    if (WindowStack* ui = Windows()) ui->CreateGameMenu();
}

void GameMenu::Setting() {
    if (WindowStack* ui = Windows()) ui->CreateGameSetting();
}

void GameMenu::Leaderboard() {
    if (WindowStack* ui = Windows()) ui->CreateRank();
}

void GameMenu::History() {
    if (WindowStack* ui = Windows()) ui->CreateHistory();
}

void GameMenu::Daily() {
    if (WindowStack* ui = Windows()) ui->CreateDaily();
}

void GameMenu::ProductionStaff() {
    if (WindowStack* ui = Windows()) ui->CreateGameMaker();
}

void GameMenu::OpenPokedex() {
    if (WindowStack* ui = Windows()) ui->CreatePokedex();
}

void GameMenu::OpenRecommend() {
    InfoPageLink::Open("storePageUrl");
}

void GameMenu::WatchAD() {
    GameManager* gm = GameManager::instance();
    if (!gm || !gm->rewardVideoAd) return;
    // Assigned before LoadReward, so the handler is in place when the video ends. Assigning
    // replaces the previous handler, so repeated clicks do not pile up rewards for one video.
    gm->rewardVideoAd->onAdComplete = [this] {
        PlayerDataManager* player = PlayerDataManager::instance();
        player->money(player->money() + adReward);
        // Hidden at once, without waiting for the service's time, which arrives later.
        if (adBt) adBt->SetActive(false);
        if (WindowStack* ui = Windows()) {
            const Language* l =
                GameManager::instance() ? &GameManager::instance()->languages.GetLanguageText() : nullptr;
            ui->CreateRemindBoard(LanguageManager::FillNumber(
                l && l->remind.size() > 20 ? l->remind[20] : std::string("?"), adReward));
        }
        // Captures nothing of the menu, so the answer may come after the menu has closed. Only a
        // time above 0 is stored; otherwise the earlier one stays.
        AskTime([](bool success, const std::string& result) {
            if (const int64_t now = TimeOf(success, result); now > 0)
                engine::Prefs::SetString(PPKey::adTime, std::to_string(now));
        });
    };
    gm->rewardVideoAd->LoadReward();
}

void GameMenu::EndGame() {
    engine::Shell::Quit();
}
