/*
 * Fills the window of past runs from the stored history. Init() loads the runs, turns them newest
 * first, draws the chart and the best floors at once and leaves the list to a coroutine that adds
 * a few rows per frame. The chart, the rows and the watch buttons all index into runs, so they
 * rely on that one order. Chart bars and hero lines stay under their parents and are reused or
 * hidden, while list rows travel through rowPool and return there on Init() and Close().
 */
#include "online/History.h"

#include "buildings/SoulIconList.h"
#include "buildings/SoulWindowTemplates.h"
#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "map/MapData.h"
#include "online/RunHistory.h"
#include "ui/UIManager.h"
#include "ui/UiKit.h"

#include <algorithm>

using engine::GameObject;

namespace {
// Null while there is no GameManager, so a non-null result also tells the callers that the manager
// exists.
const Language* Texts() {
    GameManager* gm = GameManager::instance();
    return gm ? &gm->languages.GetLanguageText() : nullptr;
}

// A row without that child, or a child without a Text, is left as it is; row itself must not be
// null.
void SetChildText(GameObject* row, const char* child, const std::string& value) {
    if (GameObject* c = row->Find(child))
        if (auto* text = c->GetComponent<engine::Text>()) text->text = value;
}

// The `i`th child of `parent`, made from `pfb` when there are not that many yet; shown.
GameObject* NthChild(GameObject* parent, size_t i, const History::Template& pfb) {
    // Callers count i up from 0, so a new child is needed just past the end. Without a template
    // the result is null and the caller skips that item.
    GameObject* child = i < parent->children().size() ? parent->children()[i] : (pfb ? pfb(parent) : nullptr);
    if (child) child->SetActive(true);
    return child;
}

// Hides what an earlier, longer drawing left over: with 12 bars present and 5 runs now, bars 5 to
// 11 go dark and wait for reuse.
void HideFrom(GameObject* parent, size_t first) {
    const auto& children = parent->children();
    for (size_t i = first; i < children.size(); ++i)
        children[i]->SetActive(false);
}
} // namespace

void History::Init() {
    runs = RunHistory::Load();
    std::reverse(runs.begin(), runs.end());
    DrawText();
    DrawChart();
    DrawBest();
    // Rows of an earlier opening go back to the pool before _listed restarts at 0; otherwise the
    // new rows would be added to the old ones.
    RecoverRows();
    loadComplete = false;
    _listed = 0;
    if (emptyHint) emptyHint->gameObject->SetActive(runs.empty());
    StartCoroutine(ListRows());
}

void History::DrawText() {
    const Language* texts = Texts();
    if (!texts) return;
    const auto& h = texts->history;
    UiKit::SetText(title, h, 0);
    // Entry 0 is the title, so the seven columns take entries 1 to 7.
    for (size_t c = 0; c < columnCount; ++c)
        UiKit::SetText(headers[c], h, 1 + c);
    UiKit::SetText(emptyHint, h, 8);
    UiKit::SetText(chartTt, h, 9);
    UiKit::SetText(bestTt, h, 10);
    UiKit::SetText(hints, h, 17);
}

std::string History::EndText(const PastRun& run) {
    const Language* texts = Texts();
    if (!texts) return "";
    if (run.won) return SoulIconList::Entry(texts->history, 11);
    // A negative killer means no enemy ended the run, so there is no name to look up.
    if (run.killer < 0) return SoulIconList::Entry(texts->history, 13);
    return LanguageManager::FillNumber(SoulIconList::Entry(texts->history, 12),
                                       GameManager::instance()->languages.GetActorName(run.killer));
}

// Spreads row building over frames: 20 runs are listed as 8, 8 and 4, with a wait after each
// batch, and loadComplete turns true after the last wait. With no runs it is set without waiting.
engine::Routine History::ListRows() {
    while (_listed < runs.size()) {
        for (size_t n = 0; n < rowsPerFrame && _listed < runs.size(); ++n)
            ListRow(_listed++);
        co_await engine::NextFrame();
    }
    loadComplete = true;
}

void History::ListRow(size_t i) {
    GameObject* row = rowPool.Size() > 0 ? rowPool.Get(listContent) : rowPfb ? rowPfb(listContent) : nullptr;
    const Language* texts = Texts();
    if (!row || !texts) return;
    const PastRun& run = runs[i];
    GameManager* gm = GameManager::instance();
    SetChildText(row, "Date", RunHistory::Date(run.endedAt));
    if (GameObject* daily = row->Find("Daily")) {
        daily->SetActive(!run.date.empty());
        SetChildText(row, "Daily", SoulIconList::Entry(texts->history, 19));
    }
    SetChildText(row, "Hero",
                 gm->languages.GetHeroName(run.heroId) + " " +
                     LanguageManager::FillNumber(SoulIconList::Entry(texts->history, 16), run.heroLevel + 1));
    SetChildText(row, "Difficulty",
                 SoulIconList::Entry(texts->heroMenu, 7 + static_cast<size_t>(run.difficulty)));
    SetChildText(row, "Floor", std::to_string(run.floor));
    SetChildText(row, "End", EndText(run));
    SetChildText(row, "Score", std::to_string(run.score));
    SetChildText(row, "Time",
                 LanguageManager::FillNumber(SoulIconList::Entry(texts->history, 14), run.minutes));
    if (GameObject* mark = row->Find("Verified")) {
        mark->SetActive(run.verified);
        SetChildText(row, "Verified", SoulIconList::Entry(texts->history, 20));
    }
    if (GameObject* watchBt = row->Find("Watch")) {
        watchBt->SetActive(!run.record.empty() && watch);
        SetChildText(watchBt, "Text", SoulIconList::Entry(texts->history, 15));
        if (auto* button = watchBt->GetComponent<engine::Button>()) {
            // Rows are reused, so a listener left from an earlier run would fire along with the
            // new one.
            button->onClick.RemoveAllListeners();
            // Keeps the index and not a reference, because Init() replaces the contents of runs;
            // the index is checked again at the click.
            button->onClick.AddListener([this, i] {
                if (watch && i < runs.size()) watch(runs[i]);
            });
        }
    }
}

// One bar per run, oldest at the left, its height the floor reached out of the stair's 51; a conquered
// stair in gold.
void History::DrawChart() {
    if (!chart) return;
    const size_t count = std::min(runs.size(), chartRuns);
    auto* area = engine::RectTransform::Of(chart);
    const float width = area->width(), height = area->height();
    // A slot is a fortieth of the width however few runs there are, so a short history leaves the
    // right side empty. At a width of 800 a slot is 20, and its bar is 14 wide and starts 3 in.
    const float slot = width / static_cast<float>(chartRuns);
    for (size_t n = 0; n < count; ++n) {
        // Turns the newest-first order round: with 40 bars, bar 0 shows runs[39] and bar 39 shows
        // runs[0].
        const PastRun& run = runs[count - 1 - n];
        GameObject* bar = NthChild(chart, n, barPfb);
        if (!bar) continue;
        // At least 4 units high, so a run that ended on a low floor still shows a bar.
        const float h = std::max(4.f, height * static_cast<float>(run.floor) / (MapData::lastLevel + 1));
        engine::RectTransform::Of(bar)->Place({0, 0}, {slot * 0.7f, h},
                                              {slot * (static_cast<float>(n) + 0.15f), 0}, {0, 0});
        if (auto* image = bar->GetComponent<engine::Image>())
            image->color = run.won ? UiKit::gold : engine::Color{0.55f, 0.5f, 0.9f, 1};
    }
    HideFrom(chart, count);
}

void History::DrawBest() {
    GameManager* gm = GameManager::instance();
    const Language* texts = Texts();
    if (!best || !gm || !texts) return;
    const std::map<int32_t, int32_t> floors = RunHistory::BestFloors(runs);
    size_t n = 0;
    for (const HeroInfo& hero : gm->configManager.heroInfos) {
        GameObject* line = NthChild(best, n++, bestPfb);
        if (!line) continue;
        const auto it = floors.find(hero.id);
        SetChildText(line, "Name", gm->languages.GetHeroName(hero.id));
        // A hero with no entry in the map gets a text in place of a number.
        SetChildText(line, "Best",
                     it == floors.end() ? SoulIconList::Entry(texts->history, 18)
                                        : std::to_string(it->second));
    }
    HideFrom(best, n);
}

void History::RecoverRows() {
    SoulWindowTemplates::EmptyList(listContent, rowPool);
}

void History::Close() {
    // Stopped before the rows are recovered, or the coroutine could go on adding rows to a closed
    // window.
    StopAllCoroutines();
    RecoverRows();
    UIManager* ui = UIManager::Current();
    if (!ui) return;
    ui->historyPool.Put(gameObject);
    ui->UpdatePopUpwindowChildren();
}
