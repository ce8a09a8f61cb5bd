#pragma once

#include "core/LanguageManager.h"
#include "engine/Component.h"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The main menu: the first window, and the one every run returns to. Its buttons stay hidden until the
// store platform's compliance check says the player may play.
class GameMenu : public engine::Component {
  public:
    static constexpr int rowCaptionSize = 28;           // the second row's captions, at the most
    static constexpr float rowCaptionMargin = 16;       // between a caption and its box's sides
    engine::Text* newGameTt = nullptr;
    engine::Text* continueGameTt = nullptr;
    engine::Text* settingTt = nullptr;
    engine::Text* leaderboardTt = nullptr;
    engine::Text* productionStaffTt = nullptr;
    engine::Text* pokedexTt = nullptr;
    engine::Text* historyTt = nullptr;
    engine::Text* dailyTt = nullptr;
    // Captions of the store page, quit and video buttons.
    engine::Text* recommendTt = nullptr;
    engine::Text* endGameTt = nullptr;
    engine::Text* adTt = nullptr;
    engine::GameObject* continueBt = nullptr;
    engine::Text* versionTt = nullptr;
    engine::GameObject* adBt = nullptr;
    engine::GameObject* buttons = nullptr;

    // The time that must pass between two videos watched from the menu, by the service's clock.
    static constexpr int64_t adCoolDownMs = 1860000;
    static constexpr int adReward = 2000;

    // Called by the window factory every time the menu opens.
    void Init();
    void Close();
    void DrawText();

    void StartNewGame();
    void ContinueGame();
    void Setting();
    void Leaderboard();
    // The player's past runs.
    void History();
    // The daily challenge.
    void Daily();
    void ProductionStaff();
    void OpenPokedex();
    void OpenRecommend();
    void WatchAD();
    void EndGame();

    void ButtonsHide();
    void ButtonsShow();
    // Shows the video button once the cool-down has passed by the service's clock; no answer keeps it as it
    // is.
    void SetADBt();

    // The key under which a run (its entrance or its turn, `savedKey`) stored by another program version is
    // kept aside.
    static std::string SetAsideKey(const std::string& savedKey, const std::string& storedVersion);

  private:
    // The store platform's start: once per program run, when the menu first opens. The buttons are hidden
    // from the template on.
    engine::Routine PlatformStart();
    void OnCompliance(int code, const std::string& errorMsg);
    // A stored run from another version is moved aside, so that nothing is lost.
    static void CheckStoredRun(bool& continueShown);
    bool _complianceAsked = false;
    bool _listening = false;
    RedrawText _redraw;
};
