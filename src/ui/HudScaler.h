#pragma once

#include "engine/Component.h"
#include "engine/Vec.h"
#include "engine/ui/Rect.h"

#include <cstdint>

namespace engine {
class Camera;
class GameObject;
} // namespace engine

// Keeps a board at the bottom of the game screen at the interface's scale (InterfaceSize::HudScale) as the
// screen or the player's choice changes; on the camera's object it keeps the board's cells framed clear
// of those boards and of the reminders' band at the top instead. Where the boards must be narrow
// (InterfaceSize::NarrowBoards) a board leaves out its portrait and closes up. Looks once a frame without
// keeping the loop awake.
class HudScaler : public engine::Component {
  public:
    // The camera to frame, when this scaler frames one (else it scales its own object).
    engine::Camera* camera = nullptr;
    float boardWidth = 18, boardHeight = 8, marginSide = 0.25f, marginTop = 0.45f;

    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
    // It only follows the screen and the setting: a still picture stays still.
    bool Animating() const override { return false; }

    // Keeps the board's cells clear of a band `band` canvas units deep from the screen's top edge too (the
    // watch bar's, on a phone taller than a reminder's band), framing them again at once.
    void KeepTopClear(float band);

    // Lays a board out without its portrait (or back with it).
    static void Narrow(engine::GameObject* board, bool narrow);

  private:
    void Apply();
    uint64_t _revision = ~uint64_t{0};  // of the interface's sizes when last applied
    float _applied = 0, _appliedFactor = 0;
    bool _narrow = false;
    float _topBand = 0;
    engine::Vec2 _appliedCanvas;
};
