#pragma once

#include "engine/Component.h"
#include "engine/Vec.h"
#include "ui/GameTutorialData.h"
#include "ui/HeroInfoBoard.h"

#include <optional>

namespace engine {
class GameObject;
}
class Hero;
class MapManager;
class WindowStack;

// The eleven one-time hints of a first run, none of which holds up play. Before the hero's first move only
// the move hint shows; every other hint waits for that first move and then for its own moment (the situation
// it explains arising for the first time). Ten times a second during the hero's turn a routine looks for the
// first hint not shown yet whose moment has come and opens its bubble; only one bubble is open at a time,
// and a tap on the board both acts and closes it. The ids shown are stored under "tutorialIds" each time a
// bubble closes; the settings can turn every hint off.
class TutorialManager final : public engine::Component {
  public:
    // The scene's manager, found on first use (nullptr while there is none).
    static TutorialManager* instance();
    ~TutorialManager() override;

    GameTutorialData tutorialData;
    std::vector<int32_t>& tutorialIds = tutorialData.tutorialIds;

    static constexpr int hintCount = 11;
    static constexpr float checkInterval = 0.1f;
    // The HUD elements the hints point at, by their path under the hero board or the actor board.
    static constexpr const char* apPath = "ap";
    static constexpr const char* openPath = "foldBt";
    static constexpr const char* detailPath = "detail";
    static constexpr const char* soulsPath = HeroInfoBoard::soulsPath;
    static constexpr const char* defendPath = "defend";

    // Loads the stored record ("{}" when nothing is stored) and starts watching for the hints' moments.
    void Awake() override;
    void OnEnable() override;
    // Until the souls hint shows, the souls button stays hidden (every frame, so it never flashes between
    // checks); it only follows what others change.
    void Update() override;
    bool Animating() const override { return false; }
    // Stores the list of shown hints.
    void FinishTutorial();
    // True while a bubble is on screen.
    static bool BubbleOnScreen();
    // Closes the bubble on screen, if any (the player's tap on the board).
    static void Dismiss();
    // The player's choice in the settings (on unless turned off). Turning them off closes the bubble shown.
    static bool HintsOn();
    static void SetHintsOn(bool on);
    // Opens hint `id` where it points now, whatever its moment (a shown scene); false when it points nowhere.
    bool Show(int id);

  private:
    engine::Routine Watch();
    void Check();
    // Follows the hero's turns: whether AP went since this one began, and whether it has had a turn yet.
    void Observe(const Hero& hero, const MapManager& map);
    // The situation hint `id` explains has come.
    bool Due(int id, Hero& hero, MapManager& map);
    // Where hint `id` points, or nothing while it has nothing to point at.
    std::optional<engine::Vec3> Point(int id, Hero& hero, MapManager& map, WindowStack& ui);
    bool Shown(int id) const;
    bool AllShown() const;
    static engine::GameObject* SoulsButton(WindowStack& ui);
    static Hero* WaitingHero(MapManager*& map, WindowStack*& ui);
    static std::optional<engine::Vec3> HeroPoint(Hero& hero, int id);
    int64_t _round = -1;     // the round whose hero turn was seen last
    int32_t _apAtTurn = 0;   // the hero's AP when its turn began
    int32_t _firstFloor = -1;
    bool _spent = false;     // AP spent in this turn
    bool _acted = false;     // the hero has made its first move
    static TutorialManager* _instance;
};
