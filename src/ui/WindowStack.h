#pragma once

#include "engine/Component.h"
#include "engine/GameObjPool.h"
#include "engine/Vec.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class GameObject;
} // namespace engine
class Actor;
class ActorInfoBoard;
class HeroInfoBoard;

using TempFunc = std::function<void()>;
// A window template: builds the window's widget tree under `parent` and returns its root, which carries
// the window's component (what an editor would hold as a prefab).
using Template = std::function<engine::GameObject*(engine::GameObject* parent)>;

// The window manager as the windows and boards see it: the layers they stand in, a template and a pool per
// kind of window, the stack of modal windows, and the windows a window opens. The window manager (UIManager)
// is it and makes the windows; a window includes only this, so it never reaches the others' code.
class WindowStack : public engine::Component {
public:
    engine::GameObject* remindParent = nullptr;
    engine::GameObject* popUpwindowParent = nullptr;
    engine::GameObject* gameInfoParent = nullptr;
    engine::GameObject* waitMask = nullptr;

    Template remindBoardPfb;
    GameObjPool remindBoardPool;
    Template gameMenuPfb;
    GameObjPool gameMenuPool;
    Template heroMenuPfb;
    GameObjPool heroMenuPool;
    Template bookStorePfb;
    GameObjPool bookStorePool;
    Template bookDetailPfb;
    GameObjPool bookDetailPool;
    Template warningPfb;
    GameObjPool warningPool;
    Template gameMakerPfb;
    GameObjPool gameMakerPool;
    Template keyLegendPfb;
    GameObjPool keyLegendPool;
    Template actorInfoBoardrPfb;
    Template heroInfoBoardrPfb;
    Template gameSettingPfb;
    GameObjPool gameSettingPool;
    Template actorAffixInfoPfb;
    GameObjPool actorAffixInfoPool;
    Template labelPfb;
    GameObjPool labelPool;
    Template heroDetailInfoPfb;
    GameObjPool heroDetailInfoPool;
    Template soulBagPfb;
    GameObjPool soulBagPool;
    Template tutorialsPfb;
    GameObjPool tutorialsPool;
    Template chestDetailPfb;
    GameObjPool chestDetailPool;
    Template soulPfb;
    GameObjPool soulPool;
    Template exchangeSoulPfb;
    GameObjPool exchangeSoulPool;
    Template copyPillarPfb;
    GameObjPool copyPillarPool;
    Template banSoulPfb;
    GameObjPool banSoulPool;
    Template buySoulPfb;
    GameObjPool buySoulPool;
    Template sellSoulPfb;
    GameObjPool sellSoulPool;
    Template tombstonePfb;
    GameObjPool tombstonePool;
    Template gameOverPfb;
    GameObjPool gameOverPool;
    Template endingPfb;
    GameObjPool endingPool;
    Template rankPfb;
    GameObjPool rankPool;
    Template numberBoardPfb;
    GameObjPool numberBoardPool;
    Template mapLayerBoardPfb;
    GameObjPool mapLayerBoardPool;
    Template bookBagPfb;
    GameObjPool bookBagPool;
    Template pokedexPfb;
    GameObjPool pokedexPool;
    // The ad stand-in's full-screen card.
    Template adCardPfb;
    GameObjPool adCardPool;
    // The player's past runs.
    Template historyPfb;
    GameObjPool historyPool;
    // The daily challenge.
    Template dailyPfb;
    GameObjPool dailyPool;
    // The bar over a watched run.
    Template watchPfb;
    GameObjPool watchPool;
    // Told whenever a window opened or closed (the floor keeps the turn the player is asked at).
    std::function<void()> windowsChanged;

    // Shows only the top window of the stack and blocks touches below while any window is open.
    virtual void UpdatePopUpwindowChildren() = 0;

    // ---- the windows a window opens ----
    virtual void CreateGameMenu() = 0;
    virtual void CreateGameSetting() = 0;
    virtual void CreateGameMaker() = 0;
    virtual void CreatePokedex() = 0;
    // The leaderboard, on `board` when given (else the board last shown).
    virtual void CreateRank(std::optional<int> board = std::nullopt) = 0;
    virtual void CreateHistory() = 0;
    virtual void CreateDaily() = 0;
    virtual void CreateHeroMenu() = 0;
    virtual void CreateHeroDetailInfo() = 0;
    virtual void CreateWarning(int wId, std::function<void()> determine, std::function<void()> cancel) = 0;
    virtual void CreateActorAffixInfo(Actor* actor) = 0;
    virtual void CreateRemindBoard(int contentIdx) = 0;
    virtual void CreateRemindBoard(const std::string& content) = 0;
    // Puts away the reminder on screen, if any.
    virtual void PutAwayRemind() = 0;
    virtual void CreateNumberBoard(bool money, int origin, int traget) = 0;
    // A hint's bubble pointing at `worldPoint`, placed clear of `keepClear` (the hero) where it can be.
    virtual void CreateTutorials(int id, engine::Vec3 worldPoint, std::optional<engine::Vec3> keepClear = std::nullopt) = 0;
    virtual ActorInfoBoard* CreateActorInfoBoard() = 0;
    virtual HeroInfoBoard* CreateHeroInfoBoard() = 0;
    // The hero's board once made, else nullptr (never makes it).
    virtual HeroInfoBoard* heroInfoBoard() const = 0;
    virtual void CreateSoulBag() = 0;
};
