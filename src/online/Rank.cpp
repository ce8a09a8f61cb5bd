/*
 * Fetches a ranking from the cloud service and lists it in pooled rows, one per frame. A tab press
 * changes the hero, board or day, returns the old rows to their pool and sends a new request; the
 * answer fills _entries, which a coroutine then walks. Until that walk ends loadComplete is false
 * and further tab presses are ignored. Each answer is matched against _request, which grows with
 * every new list and on Close, so a late one cannot fill the wrong list.
 */
#include "online/Rank.h"

#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Utf16.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "buildings/SoulWindowTemplates.h"
#include "online/CloudAnswer.h"
#include "online/NetworkReminder.h"
#include "online/CloudFunctionCaller.h"
#include "online/RunHistory.h"
#include "map/MapManager.h"
#include "ui/UIManager.h"

using engine::GameObject;

namespace {
// A missing label is skipped, and a text list too short for the index leaves the label blank.
void SetText(engine::Text* text, const std::vector<std::string>& list, size_t idx) {
    if (text) text->text = idx < list.size() ? list[idx] : std::string();
}

void SetChildText(GameObject* row, const char* child, const std::string& value) {
    if (GameObject* c = row->Find(child))
        if (auto* text = c->GetComponent<engine::Text>()) text->text = value;
}

// The nickname cell, cut to its column's width.
void SetNickname(GameObject* row, const std::string& name) {
    GameObject* cell = row->Find("Nickname");
    auto* text = cell ? cell->GetComponent<engine::Text>() : nullptr;
    if (text) text->text = Rank::Fitted(name, text->fontSize, engine::RectTransform::Of(cell)->width());
}

// Prefers a pooled object and builds one from the template only when the pool is empty. A pooled
// one may still carry its last use's texts and listeners, so callers set these anew; with no
// template either, the result is null.
GameObject* Take(GameObjPool& pool, const Rank::Template& pfb, GameObject* parent) {
    if (pool.Size() > 0) return pool.Get(parent);
    return pfb ? pfb(parent) : nullptr;
}
} // namespace

void Rank::Init() {
    DrawText();
    DisplayHeroNickList();
    DisplayRankInfoList();
}

void Rank::DrawText() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    const auto& texts = gm->languages.GetLanguageText().rank;
    SetText(title, texts, 0);
    SetText(rankTt, texts, 1);
    SetText(nickTt, texts, 2);
    // The deepest-floor board ranks by floor, then by the souls score; the daily board by floor, then score.
    SetText(ScoreTt, texts, currBoard == deepest ? 9 : 3);
    SetText(hints, texts, currBoard == daily ? 15 : 4);
    // The daily board is the day's stair's, not a hero's.
    SetText(emptyHint, texts, currBoard == daily ? 16 : 5);
    SetText(floorTt, texts, 8);
    if (floorTt) floorTt->gameObject->SetActive(currBoard != ending);
    if (verifiedKey) SetText(verifiedKey->GetComponentInChildren<engine::Text>(true), texts, 13);
    DrawTabs();
}

// The board tabs and, on the daily board, the day tabs in place of the heroes'.
void Rank::DrawTabs() {
    GameManager* gm = GameManager::instance();
    const auto& texts = gm->languages.GetLanguageText().rank;
    const auto draw = [&](GameObject* tab, size_t text, bool marked, std::function<void()> press) {
        if (!tab) return;
        SetText(tab->GetComponentInChildren<engine::Text>(true), texts, text);
        if (GameObject* mark = tab->Find("Mark")) mark->SetActive(marked);
        if (auto* button = tab->GetComponent<engine::Button>()) {
            // The tabs are drawn again at each opening and board change; without this, one press
            // would run several listeners.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(std::move(press));
        }
    };
    draw(boardTabs[ending], 6, currBoard == ending, [this] { ReplaceBoard(ending); });
    draw(boardTabs[deepest], 7, currBoard == deepest, [this] { ReplaceBoard(deepest); });
    draw(boardTabs[daily], 10, currBoard == daily, [this] { ReplaceBoard(daily); });
    for (int day : {0, 1}) {
        // Day 0 takes text 11 and day 1 text 12.
        draw(dayTabs[day], 11 + static_cast<size_t>(day), day == currDay, [this, day] { ReplaceDay(day); });
        if (dayTabs[day]) dayTabs[day]->SetActive(currBoard == daily);
    }
    if (heroNickContent) heroNickContent->SetActive(currBoard != daily);
}

// The ending board is asked for by leaving out "board"; the hero id goes along on every board, the
// daily one included.
engine::ordered_json Rank::BoardParam() const {
    CloudFunctionCaller::Param param = CloudFunctionCaller::Param::object();
    param["heroId"] = currHeroId;
    if (currBoard == deepest) param["board"] = "deepest";
    if (currBoard == daily) {
        param["board"] = "daily";
        param["date"] = DailyDate(currDay);
    }
    return param;
}

std::string Rank::DailyDate(int daysAgo) {
    // A day is 86400000 milliseconds. The product is taken in 64 bits, since 25 days already make
    // 2160000000, more than an int32_t holds.
    return RunHistory::Date(MapManager::GetTime() - int64_t{daysAgo} * 86400000);
}

void Rank::DisplayHeroNickList() {
    GameManager* gm = GameManager::instance();
    if (!gm || !heroNickContent) return;
    for (const HeroInfo& hero : gm->configManager.heroInfos) {
        GameObject* tab = Take(heroNickPool, heroNickPfb, heroNickContent);
        if (!tab) continue;
        const int id = hero.id;
        // Entered before Mark is called below, because Mark finds the tab through this map.
        heros[id] = tab;
        if (auto* text = tab->GetComponentInChildren<engine::Text>(true))
            text->text = gm->languages.GetHeroName(id);
        Mark(id, id == currHeroId);
        if (auto* button = tab->GetComponent<engine::Button>()) {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this, id] { ReplaceHero(id); });
        }
    }
}

// Starts a fresh list but leaves the rows on screen alone, so the Replace methods call RecoverRows
// first.
void Rank::DisplayRankInfoList() {
    loadComplete = false;
    ShowEmptyHint(false);
    _listing = false;
    _entries.clear();
    _listed = 0;
    const int request = ++_request;
    GameManager* gm = GameManager::instance();
    if (!gm || !gm->cloudFunction) return;
    // The callback holds a weak pointer to _alive and tests it first, because _request and
    // gameObject may be read only while the window still exists.
    gm->cloudFunction->GetRankList(
        [this, request, alive = std::weak_ptr<int>(_alive)](bool success, const std::string& result) {
            // An answer for a window since closed or destroyed, or for an earlier hero, is dropped.
            if (alive.expired() || !success || request != _request || !gameObject->activeInHierarchy()) return;
            // An answer that is no ranking is not an empty one: the list stays as it was.
            if (!CloudAnswer::Holds(result, "data", true)) return NetworkReminder::Unreadable("node-app");
            _entries = CloudAnswer::Read<RankData>(result).data;
            _listed = 0;
            _listing = true;
            StartCoroutine(ListRankInfo());
        },
        BoardParam());
}

// _listed moves on before the coroutine yields, so a new start goes on with the next row: stopped
// after two of five rows, it resumes at index 2 and repeats none. An empty answer skips the loop
// and shows the hint at once.
engine::Routine Rank::ListRankInfo() {
    while (_listed < _entries.size()) {
        ListRow(_listed++);
        co_await engine::NextFrame();
    }
    _listing = false;
    loadComplete = true;
    ShowEmptyHint(_entries.empty());
}

void Rank::ShowEmptyHint(bool show) const {
    if (emptyHint) emptyHint->gameObject->SetActive(show);
}

void Rank::ListRow(size_t i) {
    GameObject* row = Take(rankInfoPool, rankInfoPfb, rankInfoContent);
    if (!row) return;
    const RankInfo& entry = _entries[i];
    SetChildText(row, "RankNum", std::to_string(i + 1));
    SetNickname(row, entry.nickname);
    SetChildText(row, "Score", std::to_string(entry.score));
    SetChildText(row, "Floor", std::to_string(entry.floor));
    if (GameObject* floor = row->Find("Floor")) floor->SetActive(currBoard != ending);
    if (GameObject* mark = row->Find("Verified")) mark->SetActive(entry.verified);
    if (auto* button = row->GetComponent<engine::Button>()) {
        button->onClick.RemoveAllListeners();
        // The souls are copied into the listener, so a press does not depend on _entries.
        button->onClick.AddListener([this, souls = entry.souls] { SelectRankInfo(souls); });
    }
    // A verified run's record is kept by the service: it can be watched.
    if (GameObject* watchBt = row->Find("Watch")) {
        watchBt->SetActive(entry.verified && watch);
        if (GameManager* gm = GameManager::instance())
            SetText(watchBt->GetComponentInChildren<engine::Text>(true), gm->languages.GetLanguageText().rank, 14);
        if (auto* button = watchBt->GetComponent<engine::Button>()) {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this, i] { WatchRow(i); });
        }
    }
}

// The row is sent as its index from 0, one less than the rank number shown.
void Rank::WatchRow(size_t row) {
    GameManager* gm = GameManager::instance();
    if (!gm || !gm->cloudFunction || !watch) return;
    engine::ordered_json param = BoardParam();
    param["row"] = row;
    // Read without being raised: watching does not replace the list, but an answer that comes
    // after the list was replaced or closed is dropped.
    const int request = _request;
    gm->cloudFunction->GetRankList(
        [this, request, alive = std::weak_ptr<int>(_alive)](bool success, const std::string& result) {
            if (alive.expired() || !success || request != _request || !gameObject->activeInHierarchy()) return;
            const RankData answer = CloudAnswer::Read<RankData>(result);
            // The record comes beside the rows, or in the one row asked for.
            std::string run = answer.run;
            if (run.empty() && answer.data.size() == 1) run = answer.data[0].run;
            if (run.empty()) return NetworkReminder::Unreadable("node-app");
            watch(run);
        },
        param);
}

void Rank::OnEnable() {
    // Still true only when the coroutine was cut off before its end; Close clears it, so a window
    // taken from the pool again does not resume an old list.
    if (_listing) StartCoroutine(ListRankInfo());
}

void Rank::ReplaceHero(int id) {
    // A change while rows appear would set a second listing going over the same _entries and
    // _listed.
    if (id == currHeroId || !loadComplete) return;
    Mark(currHeroId, false);
    currHeroId = id;
    Mark(currHeroId, true);
    RecoverRows();
    DisplayRankInfoList();
}

void Rank::ReplaceBoard(int board) {
    if (board == currBoard || !loadComplete) return;
    currBoard = board;
    // The headings and hints differ between boards, so all texts are drawn again; ReplaceDay needs
    // just the tabs.
    DrawText();
    RecoverRows();
    DisplayRankInfoList();
}

void Rank::ReplaceDay(int day) {
    if (day == currDay || !loadComplete) return;
    currDay = day;
    DrawTabs();
    RecoverRows();
    DisplayRankInfoList();
}

void Rank::SelectRankInfo(std::vector<SoulData> souls) {
    UIManager* ui = UIManager::Current();
    if (!ui) return;
    if (souls.empty()) return ui->CreateRemindBoard(noSoulsRemind);
    ui->CreateSoulBag(std::move(souls));
}

void Rank::Close() {
    StopAllCoroutines();
    _listing = false;
    _entries.clear();
    // The window goes to the pool and is not destroyed, so _alive stays valid and this number is
    // what turns away an answer still on its way. An answer to request 4 finds 5 here.
    ++_request;
    heros.clear();
    if (heroNickContent) {
        // A copy of the list, so that the loop does not depend on what Put does to the parent's
        // children.
        const std::vector<GameObject*> tabs = heroNickContent->children();
        for (GameObject* tab : tabs)
            heroNickPool.Put(tab);
    }
    RecoverRows();
    UIManager* ui = UIManager::Current();
    if (!ui) return;
    ui->rankPool.Put(gameObject);
    ui->UpdatePopUpwindowChildren();
}

void Rank::Mark(int id, bool show) const {
    // The hero may have no tab, as when no template built one; then there is nothing to mark.
    const auto it = heros.find(id);
    if (it == heros.end()) return;
    if (GameObject* mark = it->second->Find("Mark")) mark->SetActive(show);
}

void Rank::RecoverRows() {
    // The next list (another hero, another board, the window opened again) starts at its first row.
    SoulWindowTemplates::EmptyList(rankInfoContent, rankInfoPool);
}

// Measures and cuts by code point, so a cut never splits a UTF-8 sequence. With every advance 10
// and a width of 50, seven characters need 70 and are cut: the ellipsis takes 10, four characters
// bring it to 50, and the fifth would make 60.
std::string Rank::Fitted(const std::string& text, int fontSize, float width) {
    engine::FontMetrics& metrics = engine::FontMetrics::Current();
    const std::u32string points = engine::DecodeUtf8(text);
    float total = 0;
    for (const char32_t p : points)
        total += metrics.Advance(p, fontSize);
    if (total <= width) return text;
    const char32_t ellipsis = U'\u2026';
    // The ellipsis is counted first so that its room is kept; when not even one character fits
    // beside it, the result is the ellipsis alone.
    float used = metrics.Advance(ellipsis, fontSize);
    std::string out;
    for (const char32_t p : points) {
        used += metrics.Advance(p, fontSize);
        if (used > width) break;
        engine::Utf16::AppendUtf8(out, p);
    }
    engine::Utf16::AppendUtf8(out, ellipsis);
    return out;
}
