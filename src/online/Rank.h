#pragma once

#include "engine/Component.h"
#include "engine/GameObjPool.h"
#include "engine/Json.h"
#include "engine/Routine.h"
#include "map/SoulData.h"
#include "online/RankData.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The leaderboard: two rankings per hero, chosen by a row of hero tabs and the board tabs (the runs that
// conquered the stair by score, and every run by the floor it reached), and the daily challenge's board of
// today or yesterday (chosen by two day tabs in place of the hero tabs), fetched from the cloud service and
// listed one row per frame; a row opens the soul bag with that run's souls, a verified row bears a mark and
// can be watched. The hero, the board and the day chosen are kept between openings (the window is pooled).
class Rank : public engine::Component {
  public:
    using Template = std::function<engine::GameObject*(engine::GameObject* parent)>;

    engine::Text* title = nullptr;
    engine::Text* rankTt = nullptr;
    engine::Text* nickTt = nullptr;
    engine::Text* ScoreTt = nullptr;
    engine::Text* hints = nullptr;
    engine::Text* emptyHint = nullptr; // shown over the list when a hero's ranking holds no run
    engine::Text* floorTt = nullptr;   // the floor column's header, shown on the deepest-floor board
    engine::GameObject* boardTabs[3] = {}; // the ending board's tab, the deepest-floor board's, the daily's
    engine::GameObject* dayTabs[2] = {};   // today's and yesterday's daily board
    engine::GameObject* verifiedKey = nullptr; // the mark's legend, under the list
    engine::GameObject* rankInfoContent = nullptr;
    engine::GameObject* heroNickContent = nullptr;
    Template heroNickPfb;
    GameObjPool heroNickPool;
    std::map<int, engine::GameObject*> heros;
    Template rankInfoPfb;
    GameObjPool rankInfoPool;
    int currHeroId = 0;
    // 0: the ending scores; 1: the deepest floor; 2: the daily challenge.
    enum Board { ending = 0, deepest = 1, daily = 2 };
    static constexpr int noSoulsRemind = 27; // "This run kept no souls."

    int currBoard = ending;
    // On the daily board: 0 today, 1 yesterday (UTC days).
    int currDay = 0;
    // What a verified row's watch button does with the record the service sent for it (the watch window).
    std::function<void(const std::string& record)> watch;
    bool loadComplete = false;

    void Init();
    void DrawText();
    void DisplayHeroNickList();
    void DisplayRankInfoList();
    void ReplaceHero(int id);
    // Shows the other board of the same hero; ignored, like a hero tab, while rows appear.
    void ReplaceBoard(int board);
    // Shows the daily board of another day; ignored like the other tabs.
    void ReplaceDay(int day);
    // Asks the service for row `row`'s record (the same board, with "row") and hands it to `watch`.
    void WatchRow(size_t row);
    // The UTC day `daysAgo` days before now, "YYYY-MM-DD".
    static std::string DailyDate(int daysAgo);
    // Opens the souls of a row's run; a run that kept none opens no empty list but says so.
    void SelectRankInfo(std::vector<SoulData> souls);
    void Close();

    // A listing interrupted by a window opened over this one (the soul bag) goes on where it stopped.
    void OnEnable() override;

    // `text` as it fits on one line `width` wide at `fontSize`: whole when it fits, else cut short with "…"
    // at its end (a long nickname never runs onto the next row or under the next column).
    static std::string Fitted(const std::string& text, int fontSize, float width);

  private:
    engine::Routine ListRankInfo();
    void ListRow(size_t i);
    void Mark(int id, bool show) const;
    void ShowEmptyHint(bool show) const;
    // The request's keys of the board shown: the hero, the board, the daily board's date.
    engine::ordered_json BoardParam() const;
    void DrawTabs();
    void RecoverRows();
    // The answer being listed and how far; `_request` tells a late answer from the current one.
    std::vector<RankInfo> _entries;
    size_t _listed = 0;
    bool _listing = false;
    int _request = 0;
    // Gone with the window: an answer that comes after the window was destroyed finds it expired.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
