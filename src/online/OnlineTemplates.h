#pragma once

#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine
class UIManager;

// The templates of the online windows: the leaderboard with its hero tabs and rows, and the ad
// stand-in's full-screen card.
class OnlineTemplates {
  public:
    // Sets these templates on the manager.
    static void Bind(UIManager& ui);

    static engine::GameObject* Rank(engine::GameObject* parent);
    // A hero tab: a caption, a "Mark" and a button.
    static engine::GameObject* HeroTab(engine::GameObject* parent);
    // A tab of that size at `pos`: a caption, a "Mark" and a button (the hero tabs and the board tabs).
    static engine::GameObject* Tab(engine::GameObject* parent, engine::Vec2 size, engine::Vec2 pos);
    // A ranking row: "RankNum", "Nickname", "Score", "Floor" (on the deepest-floor board) and a button.
    static engine::GameObject* RankRow(engine::GameObject* parent);
    // The light panel of a list's row (the leaderboard's, the past runs').
    static engine::Image* RowPanel(const char* name, engine::GameObject* parent, engine::Vec2 size);
    // The mark of a run the service verified, named "Verified".
    static engine::Image* VerifiedMark(engine::GameObject* parent, engine::Vec2 pos);
    static engine::GameObject* AdCard(engine::GameObject* parent);
};
