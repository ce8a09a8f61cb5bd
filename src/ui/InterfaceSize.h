#pragma once

#include <string>

// How large the game draws its interface: the player's choice ("Interface size", 80 % to 150 %) stored as a
// scale factor. The windows take it as it is, as far as the screen holds them; the boards at the bottom take
// it times what a thumb needs on this screen. The boards at
// the bottom grow until their smallest control is `minTouchPoints` on screen (a phone held sideways),
// and never so far that the hero's and the enemy's boards would overlap; the board's cells make room.
class InterfaceSize {
  public:
    enum Choice { small = 0, normal = 1, large = 2, larger = 3, largest = 4, choices = 5 };
    static constexpr float factors[] = {0.8f, 1.0f, 1.15f, 1.3f, 1.5f};

    // The stored factor (1 when none is stored), and the choice nearest to it.
    static float Factor();
    static Choice Current();
    static void Set(Choice choice);
    // The choice as the settings show it ("115%").
    static std::string Percent(Choice choice);
    // The scale of a window of `size` canvas units: the factor, less where the screen would not hold it.
    static float WindowScale(float width, float height);

    // The scale of the boards at the bottom of the game screen (1 on a desktop window at normal size).
    static float HudScale();
    // The cells of the board's bottom margin that leave room for those boards at that scale.
    static float BoardMarginBottom(float hudScale);
    // The cells of the board's top margin that leave the top band to a one-line reminder at the interface's
    // size (the board's top wall row may lie under it, never a floor cell), at least `normal`.
    static float BoardMarginTop(float marginBottom, float normal);

    static constexpr float minTouchPoints = 46;     // the smallest control a thumb presses, in points
    static constexpr float controlUnits = 96;       // the smallest control of the boards, in canvas units
    static constexpr float heroBoardWidth = 1040, actorBoardWidth = 640, boardHeight = 210;
    static constexpr float boardMargin = 20;        // from the screen's edges and between the boards
    static constexpr float bottomOffset = 12;       // the boards' distance from the screen's bottom
    static constexpr float dockOverhang = 82;       // how far the docked buttons rise above the hero's board
    static constexpr float normalMarginBottom = 2.3f;
    static constexpr const char* key = "interfaceScale";
};
