#pragma once

#include "map/FloorScreen.h"

// The floor's screen where nothing is drawn (the bot, a replay, the service's verifier): the windows a rule
// opens and answers (warnings, soul windows, chests, the store, the run's end) and the boards the actors
// come into focus on go to the real screen, since the bot and the replay read and answer them; the words,
// counters, reminders and banners that only a player would see are not made at all.
class HeadlessScreen : public FloorScreen {
public:
    explicit HeadlessScreen(FloorScreen& windows) : _windows(windows) {}

    // ---- seen only: nothing to make ----
    void CreateLabel(int, engine::Vec3, const std::string&, int) override {}
    void CreateChangeLabel(int32_t, engine::Vec3) override {}
    void CreateRemindBoard(int) override {}
    void CreateRemindBoard(const std::string&) override {}
    void CreateNumberBoard(bool, int, int) override {}
    void CreateMapLayerBoard(int) override {}
    void SayNothingFound(engine::Vec3) override {}

    // ---- read or answered: the real screen's ----
    void ShowOnBoard(Actor* actor) override { _windows.ShowOnBoard(actor); }
    void LeaveBoards(Actor* actor) override { _windows.LeaveBoards(actor); }
    void CreateGameOver() override { _windows.CreateGameOver(); }
    void CreateEnding() override { _windows.CreateEnding(); }
    void CreateWarning(int wId, std::function<void()> determine, std::function<void()> cancel) override;
    void CreateExchangeSoul() override { _windows.CreateExchangeSoul(); }
    void CreateBanSoul(std::function<void()> func) override { _windows.CreateBanSoul(std::move(func)); }
    void CreateTombstone(std::function<void()> func) override { _windows.CreateTombstone(std::move(func)); }
    void CreateCopyPillar(std::function<void()> func) override { _windows.CreateCopyPillar(std::move(func)); }
    void CreateBuySoul() override { _windows.CreateBuySoul(); }
    void CreateSellSoul() override { _windows.CreateSellSoul(); }
    void CreateChestDetial(std::vector<int> arr, std::function<void()> func) override;
    const std::vector<engine::GameObject*>& OpenWindows() const override { return _windows.OpenWindows(); }
    bool IsWindowOf(const engine::GameObject* window, int32_t buildingType) const override;
    std::vector<int32_t> ChestOffer(const engine::GameObject* window) const override;
    void OnWindowsChanged(std::function<void()> told) override { _windows.OnWindowsChanged(std::move(told)); }
    std::vector<int32_t> ShownHints() const override { return _windows.ShownHints(); }
    void KeepHintsShown(const std::vector<int32_t>& shown) override { _windows.KeepHintsShown(shown); }

private:
    FloorScreen& _windows;
};
