#pragma once

#include "engine/Component.h"
#include "engine/Vec.h"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

// A floating text over the board: a hit-point number (type 1) that hops sideways, or a status word
// (type 0) that rises; words raised at one spot stack upwards, and a word never starts where it would run
// into a word already in flight.
class GameLabel : public engine::Component {
public:
    engine::Text* text = nullptr;
    // The dark plate under the text when the player asked for high contrast.
    engine::GameObject* plate = nullptr;
    int labelType = 0;
    engine::Vec3 sourcePos;

    void Init(const std::string& content, engine::Vec3 pos, const std::string& color, int type);
    void Recover();

    static constexpr const char* tagName = "GameLabel";
    // Status words start this far above their spot: clear of the hop of a hit-point number raised there
    // (up to 75 high), so a word and a number raised together never cover each other, in either order.
    static constexpr float wordLift = 120;
    static constexpr float wordRise = 100;
    static constexpr float flightTime = 1.5f;
    static constexpr float numberLine = 40;
    static constexpr int fontSize = 40;  // a line fits the 40-unit step of stacked words
    static constexpr float width = 360, height = 64;  // a label's box as designed
    // The words' size as they are raised: at the interface's size, larger with Large text.
    static int ShownFontSize();

private:
    // Where and when a status word began to rise, so a later word can tell where it will be.
    float _riseFromY = 0;
    int64_t _riseStartUs = 0;
    float _width = 0;

    float WordYAt(int64_t timeUs) const;
    // How much larger than designed this label's words are drawn; its stacking steps grow with them.
    float Scale() const;
    void ShowPlate();
    float ClearStartY(float x, float y) const;
};
