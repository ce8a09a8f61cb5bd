#pragma once

#include "engine/Component.h"
#include "engine/Vec.h"

#include <string>

class ActorInfoBoard;
class HeroInfoBoard;

// The window factory and its pools. For now a headless stand-in that records what it is asked.
class UIManager : public engine::Component {
public:
    void Init();
    // The sliding counter of the player's money (money true) or the run's gold, from origin to traget.
    void CreateNumberBoard(bool money, int origin, int traget);

    // A floating label: a ready text, or entry textIdx of the `actor` texts (type 0: a status word).
    void CreateLabel(const std::string& content, engine::Vec3 pos, const std::string& color, int type);
    void CreateLabel(int textIdx, engine::Vec3 pos, const std::string& color, int type);
    // The banner announcing the floor number as a floor's battle begins.
    void CreateMapLayerBoard();
    // The one board of every enemy and summon, and the hero's board: made once, never pooled.
    ActorInfoBoard* CreateActorInfoBoard();
    HeroInfoBoard* CreateHeroInfoBoard();
    // A short reminder with text remind[contentIdx]; the game-over window when the hero falls for good.
    void CreateRemindBoard(int contentIdx);
    void CreateGameOver();
};
