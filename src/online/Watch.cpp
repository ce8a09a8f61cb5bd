#include "online/Watch.h"

#include "buildings/IconGrid.h"
#include "buildings/SoulIconList.h"
#include "core/GameManager.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/WatchSession.h"
#include "engine/ui/Canvas.h"
#include "ui/HudScaler.h"
#include "ui/InterfaceSize.h"
#include "ui/RunEndWindow.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

#include <algorithm>
#include <vector>

using engine::GameObject;

void Watch::Init() {
    if (floorList) floorList->SetActive(false);
    _bandRevision = ~uint64_t{0};
    ApplyBand();
    if (WatchSession* session = WatchSession::Current()) session->changed = [this] { DrawText(); };
    DrawFloors();
    DrawText();
}

void Watch::DrawText() {
    GameManager* gm = GameManager::instance();
    const WatchSession* session = WatchSession::Current();
    if (!gm || !session) return;
    const auto& r = gm->languages.GetLanguageText().replay;
    UiKit::SetText(title, r, session->Finished() ? 6 : 0);
    UiKit::SetText(playTt, r, session->playing ? 1 : 2);
    UiKit::SetText(stepTt, r, 3);
    // At the run's end there is nothing to play on or step to (the floors still start it again).
    for (engine::Text* caption : {playTt, stepTt})
        if (auto* button = caption ? caption->gameObject->parent()->GetComponent<engine::Button>() : nullptr)
            button->SetInteractable(!session->Finished());
    UiKit::SetText(floorsTt, r, 5);
    if (floorTt) floorTt->text = LanguageManager::FillNumber(SoulIconList::Entry(r, 4), session->Floor());
    for (size_t i = 0; i < std::size(speedBts); ++i)
        if (GameObject* mark = speedBts[i] ? speedBts[i]->Find("Mark") : nullptr)
            mark->SetActive(WatchSession::speeds[i] == session->speed);
}

// One button per floor the run entered, numbered from 1.
void Watch::DrawFloors() {
    const WatchSession* session = WatchSession::Current();
    if (!floorContent || !session) return;
    const int count = session->Floors();
    for (int f = 1; f <= count; ++f) {
        const size_t at = static_cast<size_t>(f - 1);
        const auto& children = floorContent->children();
        GameObject* bt = at < children.size() ? children[at] : floorPfb ? floorPfb(floorContent) : nullptr;
        if (!bt) continue;
        bt->SetActive(true);
        if (auto* text = bt->GetComponentInChildren<engine::Text>(true)) text->text = std::to_string(f);
        if (auto* button = bt->GetComponent<engine::Button>()) {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this, f] { JumpTo(f); });
        }
    }
    const auto& children = floorContent->children();
    for (size_t i = static_cast<size_t>(count); i < children.size(); ++i)
        children[i]->SetActive(false);
    FitFloorList(count);
}

// The list as large as its buttons need, up to its room, its top right corner kept under the floors button:
// a short run's two floors stand in a small panel, not in an empty one.
void Watch::FitFloorList(int count) {
    const auto* grid = floorContent ? floorContent->GetComponent<IconGrid>() : nullptr;
    engine::GameObject* viewport = floorContent ? floorContent->parent() : nullptr;
    engine::GameObject* back = viewport ? viewport->parent() : nullptr;
    engine::RectTransform* own = floorList ? engine::RectTransform::Of(floorList) : nullptr;
    if (!grid || !back || !own || count <= 0) return;
    constexpr float frame = 24; // the panel's border round its viewport
    const int columns = std::min(grid->columns, count), rows = (count + grid->columns - 1) / grid->columns;
    const float between = grid->rowGap < 0 ? grid->gap : grid->rowGap;
    const auto span = [](int n, float cell, float gap) { return static_cast<float>(n) * (cell + gap) - gap; };
    const engine::Vec2 size{std::min(floorListRoom.x, frame + 2 * grid->padding + span(columns, grid->cell.x, grid->gap)),
                            std::min(floorListRoom.y, frame + 2 * grid->padding + span(rows, grid->cell.y, between))};
    floorList->transform.localPosition.x += (own->sizeDelta.x - size.x) / 2;
    own->sizeDelta = size;
    engine::RectTransform::Of(back)->sizeDelta = size;
    engine::RectTransform::Of(viewport)->sizeDelta = {size.x - frame, size.y - frame};
    engine::RectTransform::Of(floorContent)->sizeDelta.x = size.x - frame;
}

Watch::BandFit Watch::FitBand(float factor, float barWidth, float barBottom, float canvasWidth) {
    constexpr float margin = 40;  // from the screen's sides
    float scale = std::min(factor, (canvasWidth - 2 * margin) / barWidth);
    // A raised enemy board whose column reaches under the bar keeps its name and portrait in view: the band
    // stands left of it.
    const float column = InterfaceSize::TopBandRightClear(barBottom * scale);
    if (column <= 0) return {scale, 0};
    return {std::min(scale, (canvasWidth - 2 * margin - column) / barWidth), -column / 2};
}

void Watch::ApplyBand() {
    const uint64_t revision = InterfaceSize::Revision();
    if (revision == _bandRevision) return;
    _bandRevision = revision;
    const BandFit fit = band && barWidth > 0 ? FitBand(InterfaceSize::Factor(), barWidth, barBottom,
                                                       engine::Canvas::Size().x)
                                             : BandFit{1, 0};
    if (band) {
        band->transform.localScale = {fit.scale, fit.scale, 1};
        band->transform.localPosition.x = fit.x;
    }
    if (close) {
        close->transform.localScale = {fit.scale, fit.scale, 1};
        close->transform.localPosition.x = fit.x + closeAt.x * fit.scale;
        close->transform.localPosition.y = closeAt.y * fit.scale;
    }
    // The replayed board's floor stands clear of the bar (on a phone the bar is deeper than a reminder).
    for (HudScaler* scaler : engine::Scene::Current().FindObjectsOfType<HudScaler>())
        if (scaler->camera) scaler->KeepTopClear(barBottom * fit.scale);
}

void Watch::Update() {
    ApplyBand();
    // Over the replay's reminders and banners too.
    if (const GameObject* layer = gameObject->parent(); layer && layer->children().back() != gameObject)
        gameObject->SetAsLastSibling();
    WatchSession* session = WatchSession::Current();
    if (!session) return;
    session->Tick(engine::Clock::UnscaledDeltaTime());
    if (session->Finished()) LeaveOutRunEndButtons();
}

// The watched run's end window shows how it ended; its buttons (upload, a video, the menu) were the run's
// player's and lead nowhere from here, where the bar's close is the way back.
void Watch::LeaveOutRunEndButtons() {
    for (RunEndWindow* window : engine::Scene::Current().FindObjectsOfType<RunEndWindow>()) {
        std::vector<engine::Button*> buttons;
        window->gameObject->GetComponentsInChildren(buttons);
        for (engine::Button* button : buttons) button->gameObject->SetActive(false);
    }
}

bool Watch::Animating() const {
    const WatchSession* session = WatchSession::Current();
    return session && session->playing && !session->Finished();
}

void Watch::TogglePlay() {
    if (WatchSession* session = WatchSession::Current()) session->TogglePlay();
}

void Watch::StepOnce() {
    if (WatchSession* session = WatchSession::Current()) session->StepOnce();
}

void Watch::SetSpeed(int speed) {
    if (WatchSession* session = WatchSession::Current()) session->SetSpeed(speed);
}

void Watch::ToggleFloors() {
    if (floorList) floorList->SetActive(!floorList->activeSelf());
}

void Watch::JumpTo(int floor) {
    if (floorList) floorList->SetActive(false);
    if (WatchSession* session = WatchSession::Current()) session->JumpTo(floor);
}

void Watch::Close() {
    if (WatchSession* session = WatchSession::Current()) session->Close();
}
