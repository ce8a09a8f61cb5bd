#pragma once

#include "engine/Component.h"
#include "engine/GameObjPool.h"
#include "engine/Routine.h"
#include "map/SoulData.h"
#include "online/RankData.h"

#include <functional>
#include <map>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The leaderboard: one ranking of finished runs per hero, chosen by a row of hero tabs, fetched from the
// cloud service and listed one row per frame; a row opens the soul bag with that run's souls. The hero
// chosen is kept between openings (the window is pooled).
class Rank : public engine::Component {
  public:
    using Template = std::function<engine::GameObject*(engine::GameObject* parent)>;

    engine::Text* title = nullptr;
    engine::Text* rankTt = nullptr;
    engine::Text* nickTt = nullptr;
    engine::Text* ScoreTt = nullptr;
    engine::Text* hints = nullptr;
    engine::Text* emptyHint = nullptr; // shown over the list when a hero's ranking holds no run
    engine::GameObject* rankInfoContent = nullptr;
    engine::GameObject* heroNickContent = nullptr;
    Template heroNickPfb;
    GameObjPool heroNickPool;
    std::map<int, engine::GameObject*> heros;
    Template rankInfoPfb;
    GameObjPool rankInfoPool;
    int currHeroId = 0;
    bool loadComplete = false;

    void Init();
    void DrawText();
    void DisplayHeroNickList();
    void DisplayRankInfoList();
    void ReplaceHero(int id);
    void SelectRankInfo(std::vector<SoulData> souls);
    void Close();

    // A listing interrupted by a window opened over this one (the soul bag) goes on where it stopped.
    void OnEnable() override;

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
};
