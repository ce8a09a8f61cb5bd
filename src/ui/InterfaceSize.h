#pragma once

#include "engine/ui/Rect.h"

#include <cstdint>
#include <string>

// How large the game draws its interface: the player's choice ("Interface size", 80 % to 150 %) stored as a
// scale factor. The windows take it as it is, as far as the screen holds them; the boards at the bottom take
// it times what a thumb needs on this screen. The boards at
// the bottom grow until their smallest control is `minTouchPoints` on screen (a phone held sideways),
// and never so far that the hero's and the enemy's boards would overlap; the board's cells make room. On a
// screen too narrow for both boards side by side at that size (a 16:9 phone), they leave out their portraits.
class InterfaceSize {
  public:
    enum Choice { small = 0, normal = 1, large = 2, larger = 3, largest = 4, choices = 5 };
    static constexpr float factors[] = {0.8f, 1.0f, 1.15f, 1.3f, 1.5f};

    // Changes whenever something the sizes below are worked out from changes (the screen, the settings):
    // while it stays the same, so do they.
    static uint64_t Revision();
    // The stored factor (1 when none is stored), and the choice nearest to it.
    static float Factor();
    static Choice Current();
    static void Set(Choice choice);
    // The choice as the settings show it ("115%").
    static std::string Percent(Choice choice);
    // The scale of a window of `size` canvas units: the factor, less where the screen would not hold it.
    static float WindowScale(float width, float height);

    // The scale of the boards at the bottom of the game screen (1 on a desktop window at normal size), and
    // whether the enemy's board is raised into a column at the right above the hero's board: when the
    // player's size (above normal) would not let the two stand side by side, so the size is kept and the
    // board's cells make room instead.
    struct Hud {
        float scale;
        bool raised;
    };
    static Hud HudLayout();
    static float HudScale();
    // What a window's control of `designed` canvas units grows to on this screen so that a thumb fits it
    // (minTouchPoints at the window's scale 1), and what a gap grows to so that neighbours stay a fingertip
    // apart (gapPoints); as designed on a desktop. Windows are laid out with them when they open.
    static float ThumbUnits(float designed);
    static float ThumbGap(float designed);
    // The largest window that stands on this screen at scale 1 (canvas units), for windows that grow on phones.
    static engine::Vec2 WindowRoom();
    // Whether the boards leave out their portraits to stand side by side at a thumb's size.
    static bool NarrowBoards();
    // The width of the hero's and the enemy's boards together, as they are laid out now (canvas units at 1).
    static float BoardsWidth();
    static bool ActorBoardRaised();
    // The raised board's lower edge above the screen's bottom (clear of the hero's board and its docked
    // buttons), and the column's width with its margins (0 when not raised), in canvas units.
    static float RaisedBoardBottom(float hudScale);
    static float RaisedColumnWidth(float hudScale);
    // How much of the top band's right end the raised column holds, for what hangs from the screen's top
    // edge `bandHeight` deep (0 when the column stays below it).
    static float TopBandRightClear(float bandHeight);
    // The board's margins in cells (left, right, bottom, top) for the camera: `side` at the sides and at
    // least `top` above, room below for the boards and above for a reminder, and at the right for the
    // raised column (with the bands below and above kept at their heights on the narrower cells); `band`:
    // a taller band at the top that the floor's cells stay clear of too (the watch bar's), canvas units.
    struct Frame {
        float left, right, bottom, top;
    };
    static Frame BoardFrame(float side, float top, float band = 0);
    // The band at the top that a one-line reminder takes at the interface's size, canvas units.
    static float TopBandHeight();
    // The cells of the board's bottom margin that leave room for those boards at that scale.
    static float BoardMarginBottom(float hudScale);
    // The cells of the board's top margin that leave the top band to a one-line reminder at the interface's
    // size, or a band of `band` units where that is taller (the board's top wall row may lie under it, never
    // a floor cell), at least `normal`.
    static float BoardMarginTop(float marginBottom, float normal, float band = 0);

    static constexpr float minTouchPoints = 46;     // the smallest control a thumb presses, in points
    static constexpr float leastTouchPoints = 44;
    static constexpr float gapPoints = 10;          // between two controls on a phone   // below this the boards give up their portraits
    static constexpr float controlUnits = 96;       // the smallest control of the boards, in canvas units
    static constexpr float heroBoardWidth = 1040, actorBoardWidth = 640, boardHeight = 210;
    static constexpr float portraitWidth = 166;     // what a board is narrower without its portrait
    static constexpr float raisedBoardWidth = 320, raisedBoardHeight = 396, raisedGap = 12;
    static constexpr float boardMargin = 20;        // from the screen's edges and between the boards
    static constexpr float bottomOffset = 12;       // the boards' distance from the screen's bottom
    static constexpr float dockOverhang = 82;       // how far the docked buttons rise above the hero's board
    static constexpr float normalMarginBottom = 2.3f;
    // The reminder across the top band: its distance from the screen's top edge, its full width and the
    // least height of its text.
    static constexpr float remindTop = 10, remindWidth = 1000, remindMinTextHeight = 90;
    static constexpr const char* key = "interfaceScale";
};
