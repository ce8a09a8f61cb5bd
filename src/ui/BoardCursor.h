#pragma once

#include "engine/Component.h"
#include "engine/world/Vec3Int.h"

namespace engine {
class SpriteRenderer;
}

// The keyboard's and the pad's place on the board: a frame on one floor cell. It starts on the hero and
// follows it when the hero moves; the arrows move it inside the wall ring. It shows only while the player
// plays with keys or a pad, and only while a hero stands on the board.
class BoardCursor : public engine::Component {
  public:
    engine::Vec3Int cell{-1, -1, 0};
    engine::SpriteRenderer* frame = nullptr;

    // One cell in a direction, kept inside the wall ring; false when the board has no hero.
    bool Move(int dx, int dy);
    void Update() override;
    // Follows the hero and the keys: still by itself.
    bool Animating() const override { return false; }
    bool shown() const;

    static constexpr int sortingOrder = 25; // over the actors, under the effects

  private:
    // The hero's cell when there is a hero on the board.
    static bool HeroCell(engine::Vec3Int& out);
    engine::Vec3Int _heroAt{-1, -1, 0};
};
