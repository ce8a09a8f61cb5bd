#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "ui/InterfaceSize.h"

namespace engine {
class GameObject;
class RectTransform;
}

// The short reminder: rises 60 units, stays, and goes back to its pool after 5 s (or at once when
// a newer reminder replaces it). It grows to hold its whole text, at the interface's size, and stands clear
// of the money counter at the top left.
class RemindBoard final : public engine::Component {
public:
    engine::RectTransform* rectTransform = nullptr;
    float targetY = 0;
    float yVelocity = 0;
    float smoothTime = 0.3f;

    void Init();
    void Update() override;
    bool Animating() const override;

    static constexpr float minTextHeight = InterfaceSize::remindMinTextHeight;
    static constexpr float width = InterfaceSize::remindWidth;
    static constexpr float textMargin = 40;  // the panel's width beyond its text's
    static constexpr float top = InterfaceSize::remindTop, gap = 16;  // from the screen's top edge; from the money counter
    // Where it stands across the top band, how wide it is in its own units and its scale, for the player's
    // `scale` and a text `textWidth` wide on one line, on a band of `bandWidth` whose left `leftClear` units
    // the money counter may hold and whose right `rightClear` units the raised enemy board may: centred
    // where that leaves them clear, else moved aside; where the band is short of its width, it narrows to
    // its text and, only if it must, shrinks towards normal size and then wraps the text.
    struct Placement {
        float x, width, scale;
    };
    static Placement Place(float scale, float textWidth, float bandWidth, float leftClear, float rightClear = 0);

private:
    engine::Routine Life();
    void FitText(engine::RectTransform* own);
    // Where the board's top edge may stand at the highest, in `whole`'s units, for a board whose bottom edge
    // would be at `bottom` in the top band: below the title bar of the window on top (or the menu's logo)
    // where that bar reaches into the band, else anywhere.
    float ClearOfTitle(const engine::RectTransform& whole, float bottom);
    // Where the board's top edge stands, in `whole`'s units, for a board `height` high across `left`..`right`
    // whose top edge would be at `topEdge`: there if it covers none of the menu's buttons, else at the
    // screen's bottom edge if that is free, else just above the buttons it would cover.
    float ClearOfButtons(const engine::RectTransform& whole, float topEdge, float height, float left,
                         float right) const;
    // The window on top: the last one shown (none without windows).
    const engine::GameObject* TopWindow() const;
    // The text's width on one line (at most the board's full width), in its own units.
    float TextWidth();
};
