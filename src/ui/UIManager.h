#pragma once

#include "engine/Vec.h"
#include "map/FloorScreen.h"
#include "map/SoulData.h"
#include "ui/WindowStack.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
} // namespace engine
class Actor;
class ActorInfoBoard;
class HeroInfoBoard;
class Warning;
struct BookData;

// The window factory: one pool per kind of window, the stack of modal windows in which only the top one
// shows, the single-instance reminder and counter, the two information boards, the soul icon and the
// floor banner. It is also the screen the floor's rules tell what to show (UIManagerFloor.cpp).
class UIManager : public WindowStack, public FloorScreen {
public:
    // The manager of the scene: the game manager's, or the first in the scene.
    static UIManager* Current();
    // The topmost open window of the current manager's stack, or null.
    static engine::GameObject* TopWindow();

    // Escape answers the top window as its cancel button (a warning), its close button or else its back
    // button would (the keys
    // reach it through KeyControl).
    bool HandleKey(int key);
    HeroInfoBoard* heroInfoBoard() const override { return _heroInfoBoard; }

    // Empties the pools, hides the wait mask and opens the first window (the main menu, once it exists).
    void Init();
    // Shows only the top window of the stack and blocks touches below while any window is open.
    void UpdatePopUpwindowChildren() override;

    // ---- what the floor's rules ask (UIManagerFloor.cpp) ----
    void CreateChangeLabel(int32_t value, engine::Vec3 pos) override;
    const std::vector<engine::GameObject*>& OpenWindows() const override;
    bool IsWindowOf(const engine::GameObject* window, int32_t buildingType) const override;
    std::vector<int32_t> ChestOffer(const engine::GameObject* window) const override;
    void OnWindowsChanged(std::function<void()> told) override;
    std::vector<int32_t> ShownHints() const override;
    void KeepHintsShown(const std::vector<int32_t>& shown) override;
    void SayNothingFound(engine::Vec3 pos) override;

    // The main menu.
    void CreateGameMenu() override;
    // Closes the main menu when it is open (the developer shortcuts that start a run at once).
    void CloseGameMenu();
    void CreateGameSetting() override;
    void CreateGameMaker() override;
    // The keys of play (from the settings).
    void CreateKeyLegend();
    void CreatePokedex() override;
    // The game-over window (at most one at a time: a second fall does not pay the prize again).
    void CreateGameOver() override;
    // The ending window after the last floor (at most one at a time).
    void CreateEnding() override;
    // The leaderboard, on `board` when given (else the board last shown).
    void CreateRank(std::optional<int> board = std::nullopt) override;
    // The player's past runs.
    void CreateHistory() override;
    // The daily challenge.
    void CreateDaily() override;
    // The bar over the run being watched (WatchSession), over the board and its windows.
    void CreateWatch();
    void CreateHeroMenu() override;
    void CreateHeroDetailInfo() override;
    void CreateBookStore(int heroId, TempFunc studyBook);
    // `data` is one of the hero's own books.
    void CreateBookDetail(int heroId, TempFunc func, const BookData& data);
    void CreateBookBag(int heroId, TempFunc call);
    void CreateWarning(int wId, std::function<void()> determine, std::function<void()> cancel) override;
    void CreateActorAffixInfo(Actor* actor) override;
    void CreateRemindBoard(int contentIdx) override;
    void CreateRemindBoard(const std::string& content) override;
    // Puts away the reminder on screen, if any (one about a floor the run has left).
    void PutAwayRemind() override;
    void CreateLabel(const std::string& content, engine::Vec3 pos, const std::string& color, int type);
    void CreateLabel(int textIdx, engine::Vec3 pos, const std::string& color, int type) override;
    void CreateNumberBoard(bool money, int origin, int traget) override;
    // The banner naming the floor, as the player counts them (1 to 51).
    void CreateMapLayerBoard(int floor) override;
    // The bubble of hint `id`, its arrow pointing at `worldPoint`.
    // A hint's bubble pointing at `worldPoint`, placed clear of `keepClear` (the hero) where it can be.
    void CreateTutorials(int id, engine::Vec3 worldPoint, std::optional<engine::Vec3> keepClear = std::nullopt) override;
    ActorInfoBoard* CreateActorInfoBoard() override;
    HeroInfoBoard* CreateHeroInfoBoard() override;
    // Shows the actor on its board: the hero on the hero's board, any other actor on the shared one.
    void ShowOnBoard(Actor* actor) override;
    // The actor leaves the floor: a board that shows it hides.
    void LeaveBoards(Actor* actor) override;
    // A soul icon for soul lists: frame by quality, picture by id, the selection mark when id == currId,
    // the amount shown when inActive; its button's handlers cleared for the caller's own.
    engine::GameObject* CreateSoulObj(int id, engine::GameObject* parent, int currId, bool inActive);

    // The common first steps of a modal window: an object from the pool or a new copy, last in the stack,
    // at the centre. The caller initialises it and calls UpdatePopUpwindowChildren.
    engine::GameObject* TakeWindow(GameObjPool& pool, const Template& pfb);

    // ---- the soul windows and the tombstone ----
    void CreateSoulBag() override;
    void CreateSoulBag(std::vector<SoulData> souls);
    void CreateChestDetial(std::vector<int> arr, TempFunc func) override;
    void CreateExchangeSoul() override;
    void CreateCopyPillar(TempFunc func) override;
    void CreateBanSoul(TempFunc func) override;
    void CreateBuySoul() override;
    void CreateSellSoul() override;
    void CreateTombstone(TempFunc func) override;

private:
    void ShowRemind(const std::string& content);
    void ShowLabel(const std::string& content, engine::Vec3 pos, const std::string& color, int type);
    // An object from the pool, or a new copy of the template, under `parent`.
    static engine::GameObject* Take(GameObjPool& pool, const Template& pfb, engine::GameObject* parent);
    template <class T> T* InfoBoardOf(const Template& pfb);
    std::vector<GameObjPool*> Pools();

    // The two boards once found or made: every counter change of an actor asks for its board.
    ActorInfoBoard* _actorInfoBoard = nullptr;
    HeroInfoBoard* _heroInfoBoard = nullptr;
};
