#pragma once

#include "engine/Component.h"
#include "engine/Vec.h"
#include "engine/ui/Rect.h"

#include <functional>
#include <optional>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

// The speech bubble of one hint, with an arrow at the point it is about: the bubble sits 120 units above
// or below the point (below when there is no room above), the arrow between them, 20 units off the point;
// both at the interface's size, the bubble growing to hold its text (larger with Large text).
// It never covers the buttons docked on the hero board's top edge (the fold and souls buttons): where it
// would, it stands further off the point.
class Tutorials final : public engine::Component {
  public:
    engine::RectTransform* chatRect = nullptr;
    engine::RectTransform* arrowRect = nullptr;
    engine::Text* content = nullptr;
    engine::Text* closeTt = nullptr;
    int tutorialId = -1;
    engine::Vec3 wPos;

    static constexpr float chatGap = 120;
    static constexpr float arrowGap = 20;
    static constexpr float placeDelay = 0.05f;

    // Where the bubble may not stand (the hero's cell), if anywhere.
    std::optional<engine::Vec3> keepClear;
    static constexpr float clearMargin = 60;  // from that point's centre: half a cell and a little room
    static constexpr float dockMargin = 8;    // between the bubble and a docked button it stands clear of

    void Init(int id, engine::Vec3 worldPos, std::optional<engine::Vec3> clear = std::nullopt);
    void DrawText();
    engine::Routine WaitInit();
    void SetChatPosition();
    void SetArrowPosition();
    // How the bubble leaves the screen (back to the pool it came from, the shown hints stored), set by whoever
    // opened it.
    std::function<void(engine::GameObject*)> putAway;
    // The close button: the bubble put away.
    void Close();

    // The point in the local space of the bubble's parent.
    engine::Vec2 LocalPoint() const;

  private:
    engine::Vec2 WindowSize() const;
    // The bubble's and the arrow's scale: the interface's size, as far as the screen holds the bubble on one
    // side of its point.
    float Scale() const;
    engine::Vec2 ChatSize() const;
    void FitText();
    float _contentHeight = 0;  // the text's height as the template made it, the least it keeps
    float ClearOf(engine::Vec2 clear, float x, float y, float reach) const;
    float ClearOfDock(float x, float y) const;
};
