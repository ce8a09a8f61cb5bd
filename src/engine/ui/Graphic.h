#pragma once

#include "engine/Component.h"
#include "engine/Vec.h"

namespace engine {

class RectTransform;

// Something drawn on the canvas. `raycastTarget` makes it catch the pointer: a press on it goes to
// the handlers of its object and its ancestors and never reaches what lies below.
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;
    Color stateTint;  // multiplied into the colour by a control (pressed, disabled)

    RectTransform* rectTransform() const;
};

} // namespace engine
