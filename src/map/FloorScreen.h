#pragma once

#include "engine/Vec.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
} // namespace engine
class Actor;

// What the floor's rules ask the screen to show, and the little they ask of its windows. The rules know
// only this; the interface implements it and formats, lays out and draws what it is asked for when it can.
class FloorScreen {
public:
    virtual ~FloorScreen() = default;

    // A floating word of the actors' text list over a point.
    virtual void CreateLabel(int textIdx, engine::Vec3 pos, const std::string& color, int type) = 0;
    // A floating change of hit points over a point (its sign and colour are the screen's to choose).
    virtual void CreateChangeLabel(int32_t value, engine::Vec3 pos) = 0;
    // A reminder of the reminders' text list.
    virtual void CreateRemindBoard(int contentIdx) = 0;
    // A counter that counts from `origin` to `traget`: the player's money when `money`, else the run's gold.
    virtual void CreateNumberBoard(bool money, int origin, int traget) = 0;
    // The banner naming the floor, as the player counts them (1 to 51).
    virtual void CreateMapLayerBoard(int floor) = 0;
    // The actor comes into focus on its board; the actor leaves the floor, and a board showing it hides.
    virtual void ShowOnBoard(Actor* actor) = 0;
    virtual void LeaveBoards(Actor* actor) = 0;
    virtual void CreateGameOver() = 0;
    // The ending window after the last floor.
    virtual void CreateEnding() = 0;

    // ---- what a building says and opens when used (each window told how the use goes on) ----
    virtual void CreateRemindBoard(const std::string& content) = 0;
    // A word over a stone that hides nothing, as it breaks.
    virtual void SayNothingFound(engine::Vec3 pos) = 0;
    virtual void CreateWarning(int wId, std::function<void()> determine, std::function<void()> cancel) = 0;
    virtual void CreateExchangeSoul() = 0;
    virtual void CreateBanSoul(std::function<void()> func) = 0;
    virtual void CreateTombstone(std::function<void()> func) = 0;
    virtual void CreateCopyPillar(std::function<void()> func) = 0;
    virtual void CreateBuySoul() = 0;
    virtual void CreateSellSoul() = 0;
    virtual void CreateChestDetial(std::vector<int> arr, std::function<void()> func) = 0;

    // The windows open over the floor, bottom first.
    virtual const std::vector<engine::GameObject*>& OpenWindows() const = 0;
    // Whether `window` is the one a building of this type opens when used (the store's: its question or a list).
    virtual bool IsWindowOf(const engine::GameObject* window, int32_t buildingType) const = 0;
    // The souls a chest's window offers (none for any other window).
    virtual std::vector<int32_t> ChestOffer(const engine::GameObject* window) const = 0;
    // Told whenever a window opens or closes.
    virtual void OnWindowsChanged(std::function<void()> told) = 0;

    // The hints the player has seen, and hints to count as seen (a resumed turn's).
    virtual std::vector<int32_t> ShownHints() const = 0;
    virtual void KeepHintsShown(const std::vector<int32_t>& shown) = 0;
};
