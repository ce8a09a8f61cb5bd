#pragma once

#include "engine/Vec.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine
class CustomButton;

// The building blocks of the game's windows and boards, in one look: dark violet panels with light
// borders, warm gold for titles and numbers, the CJK font everywhere. Sizes are canvas units of the
// 1920 × 1080 reference canvas; positions are offsets from the parent's centre unless anchored.
class UiKit {
  public:
    static constexpr engine::Color textColor{0.93f, 0.91f, 0.97f, 1};
    static constexpr engine::Color dimText{0.66f, 0.63f, 0.74f, 1};
    static constexpr engine::Color gold{1.0f, 0.83f, 0.38f, 1};
    static constexpr engine::Color hpRed{0.86f, 0.24f, 0.28f, 1};
    static constexpr engine::Color inkText{0.13f, 0.11f, 0.17f, 1};  // text on the light parchment
    static constexpr engine::Color shade{0.05f, 0.04f, 0.08f, 0.82f};

    // An empty widget anchored at `anchor` of its parent.
    static engine::GameObject* Node(const std::string& name, engine::GameObject* parent, engine::Vec2 size,
                                    engine::Vec2 pos = {}, engine::Vec2 anchor = {0.5f, 0.5f},
                                    engine::Vec2 pivot = {0.5f, 0.5f});
    // A framed panel (sliced, so any size keeps its corners).
    static engine::Image* Panel(const std::string& name, engine::GameObject* parent, engine::Vec2 size,
                                engine::Vec2 pos = {}, const std::string& address = "UI/panel.png");
    // A picture from an address, or a plain colour when the address is empty.
    static engine::Image* Picture(const std::string& name, engine::GameObject* parent,
                                  const std::string& address, engine::Vec2 size, engine::Vec2 pos = {});
    static engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text,
                               int fontSize, engine::Vec2 size, engine::Vec2 pos = {},
                               engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                               engine::Color color = textColor);
    // A button with a caption (a child text named "Text") on a sliced button picture.
    static CustomButton* Button(const std::string& name, engine::GameObject* parent, const std::string& caption,
                                engine::Vec2 size, engine::Vec2 pos = {}, const std::string& address = "UI/button.png");
    // A window's frame filling `root`, with its gold title and the rule under it; returns the title.
    static engine::Text* WindowFrame(engine::GameObject* root, engine::Vec2 size, int titleSize = 56);
    // A button that runs `press`, its caption sized to hold longer words; returns the caption.
    static engine::Text* ActionButton(const std::string& name, engine::GameObject* parent, engine::Vec2 size,
                                      engine::Vec2 pos, const std::string& address, std::function<void()> press,
                                      int fontSize = 32);
    // A world point (the board's space) in the local space of an interface layer.
    static engine::Vec2 WorldToLocal(const engine::GameObject* layer, engine::Vec3 world);
    // The world point under the centre of a widget.
    static engine::Vec3 WorldPointOf(const engine::GameObject* widget);
    // Sets a window text to entry i of a language list (empty past its end).
    static void SetText(engine::Text* field, const std::vector<std::string>& list, size_t i);
    // Gives a one-line caption `largest` units of type, or less, down to `smallest`, until it fits
    // `margin` units inside each side of its box (a long word in any language keeps clear of its button's edge).
    static void FitOneLine(engine::Text* field, int largest, int smallest, float margin);
    // A square button showing an icon.
    // A window's close button in its top right corner, a thumb wide on a phone (InterfaceSize::ThumbUnits).
    static CustomButton* CloseButton(engine::GameObject* root, engine::Vec2 windowSize);
    static CustomButton* IconButton(const std::string& name, engine::GameObject* parent,
                                    const std::string& icon, float size, engine::Vec2 pos = {});
};
