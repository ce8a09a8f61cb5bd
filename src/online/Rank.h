#pragma once

#include "engine/Component.h"
#include "engine/GameObjPool.h"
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

// The leaderboard: two rankings per hero, chosen by a row of hero tabs and two board tabs (the runs that
// conquered the stair by score, and every run by the floor it reached), fetched from the cloud service and
// listed one row per frame; a row opens the soul bag with that run's souls. The hero and the board chosen
// are kept between openings (the window is pooled).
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
    engine::GameObject* boardTabs[2] = {}; // the ending board's tab, the deepest-floor board's tab
    engine::GameObject* rankInfoContent = nullptr;
    engine::GameObject* heroNickContent = nullptr;
    Template heroNickPfb;
    GameObjPool heroNickPool;
    std::map<int, engine::GameObject*> heros;
    Template rankInfoPfb;
    GameObjPool rankInfoPool;
    int currHeroId = 0;
    // 0: the ending scores; 1: the deepest floor.
    enum Board { ending = 0, deepest = 1 };
    static constexpr int noSoulsRemind = 27; // "This run kept no souls."

    int currBoard = ending;
    bool loadComplete = false;

    void Init();
    void DrawText();
    void DisplayHeroNickList();
    void DisplayRankInfoList();
    void ReplaceHero(int id);
    // Shows the other board of the same hero; ignored, like a hero tab, while rows appear.
    void ReplaceBoard(int board);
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
    void RecoverRows();
    // The answer being listed and how far; `_request` tells a late answer from the current one.
    std::vector<RankInfo> _entries;
    size_t _listed = 0;
    bool _listing = false;
    int _request = 0;
    // Gone with the window: an answer that comes after the window was destroyed finds it expired.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
