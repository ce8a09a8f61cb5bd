#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class RectTransform;
}

// The short reminder: rises 60 units, stays, and goes back to its pool after 5 s (or at once when
// a newer reminder replaces it). It grows to hold its whole text, at the interface's size, and stands clear
// of the money counter at the top left.
class RemindBoard : public engine::Component {
public:
    engine::RectTransform* rectTransform = nullptr;
    float targetY = 0;
    float yVelocity = 0;
    float smoothTime = 0.3f;

    void Init();
    void Update() override;
    bool Animating() const override;

    static constexpr float minTextHeight = 90;
    static constexpr float width = 1000;
    static constexpr float top = 10, gap = 16;  // from the screen's top edge; from the money counter
    // Where it stands across the top band and how wide it is in its own units, at `scale`, on a band of
    // `bandWidth` whose left `leftClear` units the money counter may hold: centred where that leaves the
    // counter clear, else moved right and, if it must, narrowed (the text wraps).
    struct Placement {
        float x, width;
    };
    static Placement Place(float scale, float bandWidth, float leftClear);

private:
    engine::Routine Life();
    void FitText(engine::RectTransform* own);
};
