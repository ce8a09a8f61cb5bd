#pragma once

#include "engine/Component.h"
#include "online/DailyData.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

// The daily challenge: asks the service for the day's stair ("GetDaily" with the player's id), shows its day,
// hero and difficulty and whether the day's one attempt is used, and starts the run with the day's seed, hero
// and difficulty. Without the service's answer a clear line says the challenge is unavailable offline; a
// challenge the game cannot play (an unknown hero, no token) is said to be unavailable now.
class Daily : public engine::Component {
  public:
    enum class State { asking, ready, attempted, offline, unavailable };

    engine::Text* title = nullptr;
    engine::Text* dateTt = nullptr;
    engine::Text* heroTt = nullptr;
    engine::Image* heroIcon = nullptr;
    engine::Text* difficultyTt = nullptr;
    engine::Text* difficultyValue = nullptr;
    engine::Text* statusTt = nullptr;
    float statusY = -180; // the status line's height under the day's stair, clear of the buttons below
    engine::Text* hints = nullptr;
    engine::GameObject* details = nullptr; // the day's hero and difficulty
    engine::GameObject* startBt = nullptr;
    engine::Text* startTt = nullptr;
    engine::GameObject* boardBt = nullptr;
    engine::Text* boardTt = nullptr;

    // The box's height with the day's stair, and with a line alone; how far below its top edge the rule under
    // the title stands, and the hints' middle above its bottom edge and their height.
    static constexpr float fullHeight = 820, compactHeight = 460, ruleDrop = 124, hintsRise = 50, hintsHeight = 70;

    State state = State::asking;
    std::optional<DailyData> challenge;

    void Init();
    void DrawText();
    // Starts the day's run (over a stored run only once the player agrees to lose it).
    void StartRun();
    // The leaderboard on today's daily board.
    void OpenBoard();
    void Close();

  private:
    void OnAnswer(std::optional<DailyData> day);
    // Sets the box's height, its title bar and hints keeping their places at its edges.
    void FitHeight(float height);
    void Begin();
    int _request = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
