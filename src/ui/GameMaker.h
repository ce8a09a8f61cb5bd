#pragma once

#include "engine/Component.h"

namespace engine {
class ScrollRect;
class Text;
} // namespace engine

// The credits: who made the game under localised headings, scrolling slowly from the top to the bottom.
// The list can still be dragged; the scrolling goes on from wherever it is left.
class GameMaker : public engine::Component {
  public:
    engine::Text* closeDes = nullptr;
    engine::Text* programmer = nullptr;
    engine::Text* music = nullptr;
    engine::Text* artist = nullptr;
    engine::Text* testPlayer = nullptr;
    engine::Text* thank = nullptr;
    engine::Text* programmerCnt = nullptr;
    engine::Text* musciCnt = nullptr;
    engine::Text* artistCnt = nullptr;
    engine::Text* testPlayerCnt = nullptr;
    engine::Text* thankCnt = nullptr;
    engine::ScrollRect* scroll = nullptr;
    float yVelocity = 0;
    float smoothTime = 10;
    static constexpr float settled = 1e-4f;  // this close to the bottom the list no longer visibly moves

    void Init();
    void DrawText();
    void Close();
    void Update() override;
    // Until the list has reached the bottom.
    bool Animating() const override;
};
