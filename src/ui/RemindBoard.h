#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class RectTransform;
}

// The short reminder: rises 60 units, stays, and goes back to its pool after 5 s (or at once when
// a newer reminder replaces it). It grows to hold its whole text.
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

private:
    engine::Routine Life();
    void FitText(engine::RectTransform* own);
};
