#pragma once

#include "engine/Component.h"
#include "engine/Vec.h"
#include "engine/ui/Rect.h"

#include <vector>

namespace engine {
class GameObject;
} // namespace engine
class InfoBoard;

// Keeps the enemy's board at the interface's scale and in its place: at the bottom right beside the hero's
// board while the two fit side by side (without its portrait where the boards must be narrow, as the hero's),
// else raised into a column at the right above the hero's board and
// laid out upright there (portrait and info button on top, then name, hit points, stats and the counters in
// lines), so the player's size is kept and the board's cells make room at the left. Looks once a frame
// without keeping the loop awake.
class ActorBoardLayout : public engine::Component {
  public:
    InfoBoard* board = nullptr;

    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
    bool Animating() const override { return false; }
    bool raised() const { return _shape == Shape::raised; }

  private:
    // Where a part stands in one layout: its offset from the board's lower-left corner to its centre (or
    // its own pivot where it has one there), its scale and its size.
    struct Place {
        engine::GameObject* part;
        engine::Vec3 position, scale;
        engine::Vec2 size;
    };
    void Apply();
    void Remember();
    enum class Shape { wide, narrow, raised };
    void Reshape(Shape to);
    void Lay(const std::vector<Place>& places, engine::Vec2 size);
    std::vector<Place> Upright() const;
    std::vector<Place> _wide;
    engine::Vec2 _wideSize;
    float _appliedScale = 0;
    Shape _shape = Shape::wide;
};
