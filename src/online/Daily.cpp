/*
 * Fetches the day's challenge for a pop-up window, shows it and starts its run. Init() clears the
 * window and sends the request, OnAnswer() sorts the reply into one State and keeps playable data
 * in challenge, and DrawText() redraws texts, buttons and box height from those two, so it has to
 * run after they change. StartRun() leads, directly or through a warning, to Begin(), which hands
 * the data to DailyRun and the map. Init() and Close() raise _request, which makes a pending
 * answer stale.
 */
#include "online/Daily.h"

#include "buildings/SoulIconList.h"
#include "core/GameManager.h"
#include "core/IconPath.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "map/MapManager.h"
#include "online/CloudFunctionCaller.h"
#include "online/DailyRun.h"
#include "online/NetworkReminder.h"
#include "online/Rank.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

void Daily::Init() {
    state = State::asking;
    challenge.reset();
    DrawText();
    // Raised before the offline check, so an earlier request still pending cannot overwrite the
    // offline state later.
    const int request = ++_request;
    GameManager* gm = GameManager::instance();
    if (!gm || !gm->cloudFunction) {
        state = State::offline;
        return DrawText();
    }
    // The weak pointer is tested first: once the window is destroyed, reading _request through
    // this would touch freed memory.
    gm->cloudFunction->GetDaily(
        [this, request, alive = std::weak_ptr<int>(_alive)](std::optional<DailyData> day) {
            // An answer for a window since closed, opened again or destroyed is dropped.
            if (alive.expired() || request != _request) return;
            OnAnswer(std::move(day));
        });
}

void Daily::OnAnswer(std::optional<DailyData> day) {
    // No answer of the function: the challenge cannot be had without the service.
    if (!day) {
        state = State::offline;
        return DrawText();
    }
    GameManager* gm = GameManager::instance();
    const bool known = gm && day->hero >= 0 &&
                       static_cast<size_t>(day->hero) < gm->configManager.heroInfos.size() &&
                       day->difficulty >= 0 && day->difficulty <= 2;
    // An attempted day comes without a token, so a missing token rules out only a day still to be
    // played.
    if (day->date.empty() || !known || (!day->attempted && day->token.empty())) {
        state = State::unavailable;
        NetworkReminder::Unreadable("GetDaily");
        return DrawText();
    }
    state = day->attempted ? State::attempted : State::ready;
    challenge = std::move(day);
    DrawText();
}

void Daily::DrawText() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    const Language& texts = gm->languages.GetLanguageText();
    const auto& d = texts.daily;
    UiKit::SetText(title, d, 0);
    UiKit::SetText(difficultyTt, d, 3);
    UiKit::SetText(startTt, d, 4);
    UiKit::SetText(hints, d, 9);
    UiKit::SetText(boardTt, d, 10);
    const bool shown = challenge.has_value();
    if (details) details->SetActive(shown);
    if (dateTt)
        dateTt->text = shown ? LanguageManager::FillNumber(SoulIconList::Entry(d, 1), challenge->date) : "";
    if (shown) {
        if (heroTt) heroTt->text = gm->languages.GetHeroName(challenge->hero);
        if (heroIcon) heroIcon->Load(IconPath::Address(IconPath::player, challenge->hero));
        if (difficultyValue)
            difficultyValue->text =
                SoulIconList::Entry(texts.heroMenu, 7 + static_cast<size_t>(challenge->difficulty));
    }
    const size_t status = state == State::asking        ? 7
                          : state == State::attempted   ? 5
                          : state == State::offline     ? 6
                          : state == State::unavailable ? 8
                                                        : SIZE_MAX;
    // Without the day's stair the box holds its title, the line and the hints alone, the line between them.
    FitHeight(shown ? fullHeight : compactHeight);
    if (statusTt) {
        statusTt->text = status == SIZE_MAX ? "" : SoulIconList::Entry(d, status);
        // Without the details, y is the middle between the rule and the top of the hints: in a box
        // 460 high these stand at 106 and -145, and (50 + 35 - 124) / 2 = -19.5.
        statusTt->gameObject->transform.localPosition.y = shown ? statusY : (hintsRise + hintsHeight / 2 - ruleDrop) / 2;
    }
    if (startBt) startBt->SetActive(state == State::ready);
    // The day's board needs the service; alone, its button stands in the middle.
    if (boardBt) {
        boardBt->SetActive(shown);
        boardBt->transform.localPosition.x = state == State::ready ? 200 : 0;
    }
}

void Daily::FitHeight(float height) {
    auto* box = engine::RectTransform::Of(gameObject);
    if (!box || box->sizeDelta.y == height) return;
    // The title bar keeps its place under the top edge, the hints above the bottom edge.
    const float shift = (height - box->sizeDelta.y) / 2;
    box->sizeDelta.y = height;
    for (engine::GameObject* part : gameObject->children()) {
        if (part->name == "frame") engine::RectTransform::Of(part)->sizeDelta.y = height;
        else if (part->name == "title" || part->name == "rule" || part->name == "close")
            part->transform.localPosition.y += shift;
        else if (hints && part == hints->gameObject)
            part->transform.localPosition.y -= shift;
    }
}

void Daily::StartRun() {
    if (state != State::ready || !challenge) return;
    UIManager* ui = UIManager::Current();
    if (ui && MapManager::HasStoredRun()) {
        ui->CreateWarning(
            6, [this] { Begin(); }, [] {});
        return;
    }
    Begin();
}

void Daily::Begin() {
    // Checked again because the warning's button may be pressed after Init() has cleared the
    // challenge.
    if (!challenge) return;
    // Copied before Close() gives the window back to its pool, so starting the run does not depend
    // on the window's own data.
    const DailyData day = *challenge;
    GameManager* gm = GameManager::instance();
    Close();
    if (UIManager* ui = UIManager::Current()) ui->CloseGameMenu();
    DailyRun::Begin(day);
    if (gm && gm->map) gm->map->StartNewGame(day.hero, static_cast<Difficulty>(day.difficulty), day.seed);
}

void Daily::OpenBoard() {
    if (UIManager* ui = UIManager::Current()) ui->CreateRank(Rank::daily);
}

void Daily::Close() {
    // A pooled window is not destroyed, so _alive does not expire; the new number is what drops a
    // late answer.
    ++_request;
    UIManager* ui = UIManager::Current();
    if (!ui) return;
    ui->dailyPool.Put(gameObject);
    ui->UpdatePopUpwindowChildren();
}
