#pragma once

#include "engine/Component.h"
#include "engine/Vec.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// Keeps a text over the board (a reminder, the floor's banner, the money counter, a hint, the danger tab)
// readable by the player's aids each time it is shown: larger with Large text; with High contrast a dark
// rim round light letters and its plate (the panel behind it) made solid, dark under light letters and
// light under dark ones.
class ReadableText : public engine::Component {
  public:
    // Reads the text's and the plate's own look once, as the template made them, and applies the aids.
    void Bind(engine::Text* text, engine::Image* plate = nullptr);
    void OnEnable() override { Apply(); }
    void Apply();
    const engine::Text* text() const { return _text; }
    const engine::Image* plate() const { return _plate; }

    static constexpr engine::Color darkPlate{0.03f, 0.02f, 0.05f, 1};
    static constexpr engine::Color lightPlate{1, 1, 1, 1};

  private:
    engine::Text* _text = nullptr;
    engine::Image* _plate = nullptr;
    int _fontSize = 0;
    bool _outline = false;
    engine::Color _plateColour{};
};
