#pragma once

#include "engine/Component.h"
#include "engine/Vec.h"
#include "ui/GameTutorialData.h"

#include <optional>

namespace engine {
class GameObject;
}
class Hero;
class MapManager;
class UIManager;

// The eleven one-time hints of a first run. Ten times a second during the hero's turn it looks for the
// first hint not shown yet whose moment has come and opens its bubble; only one bubble is open at a time.
// The ids shown are stored under "tutorialIds" each time a bubble closes.
class TutorialManager : public engine::Component {
  public:
    // The scene's manager, found on first use (nullptr while there is none).
    static TutorialManager* instance();
    ~TutorialManager() override;

    GameTutorialData tutorialData;
    std::vector<int32_t>& tutorialIds = tutorialData.tutorialIds;
    float invTime = 0;

    static constexpr int hintCount = 11;
    static constexpr float checkInterval = 0.1f;
    // The HUD elements the hints point at, by their path under the hero board or the actor board.
    static constexpr const char* apPath = "ap";
    static constexpr const char* openPath = "foldBt";
    static constexpr const char* detailPath = "detail";
    static constexpr const char* soulsPath = "Group3";
    static constexpr const char* defendPath = "defend";

    // Loads the stored record ("{}" when nothing is stored).
    void Awake() override;
    // The trigger check.
    void Update() override;
    // Stores the list of shown hints.
    void FinishTutorial();
    // True while a bubble is on screen.
    static bool BubbleOnScreen();

  private:
    void Check();
    // Where hint `id` points if its moment has come (its own steps done), or nothing.
    std::optional<engine::Vec3> Moment(int id, Hero& hero, MapManager& map, UIManager& ui);
    bool Shown(int id) const;
    static engine::GameObject* SoulsButton(UIManager& ui);
    bool Open(int id) const { return !Shown(id) && !BubbleOnScreen(); }
    static TutorialManager* _instance;
};
