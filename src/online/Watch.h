#pragma once

#include "engine/Component.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <functional>

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The bar over a watched run's board (the WatchSession's): the floor being played, pause and play, one step,
// the speeds x1, x2 and x4, the list of the run's floors to jump to, and the way back to the player's game.
class Watch : public engine::Component {
  public:
    engine::Text* title = nullptr; // "Watching a run", or that the run has ended
    engine::Text* floorTt = nullptr;
    engine::Text* playTt = nullptr;
    engine::Text* stepTt = nullptr;
    engine::Text* floorsTt = nullptr;
    engine::GameObject* speedBts[3] = {};       // x1, x2, x4, each with a "Mark"
    engine::GameObject* floorList = nullptr;    // shown by the floors button
    engine::GameObject* floorContent = nullptr; // a button per floor the run entered
    engine::Vec2 floorListRoom;                 // the list's size at the most (more floors scroll)
    float barBottom = 0;                        // the bar's lower edge below the screen's top, its own units
    engine::GameObject* band = nullptr;         // the bar, its close and floor list, scaled together
    float barWidth = 0;                         // the bar's width in its own units
    engine::GameObject* close = nullptr;        // the window's own way back (Escape finds it), over the bar's end
    engine::Vec2 closeAt;                       // its place from the screen's top middle, at the band's scale 1
    std::function<engine::GameObject*(engine::GameObject* parent)> floorPfb;

    // Shows the session being watched (called by UIManager::CreateWatch).
    void Init();
    void DrawText();
    void Update() override;
    bool Animating() const override;

    void TogglePlay();
    void StepOnce();
    void SetSpeed(int speed);
    void ToggleFloors();
    void JumpTo(int floor);
    void Close();

    // The band's scale and place: the interface's size as far as the screen's width holds the bar; where the
    // enemy's board is raised into a column reaching the bar, left of it, as large as the room there holds.
    struct BandFit {
        float scale, x;
    };
    static BandFit FitBand(float factor, float barWidth, float barBottom, float canvasWidth);

  private:
    void DrawFloors();
    void ApplyBand();
    uint64_t _bandRevision = ~uint64_t{0};
    void FitFloorList(int count);
    void LeaveOutRunEndButtons();
};
