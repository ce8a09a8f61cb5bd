#include "ui/InterfaceSize.h"

#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

uint64_t InterfaceSize::Revision() { return engine::Screen::Changes() + engine::Prefs::Changes(); }

float InterfaceSize::Factor() {
    const float f = engine::Prefs::GetFloat(key, 1.0f);
    return std::isfinite(f) && f > 0 ? std::clamp(f, 0.5f, 2.0f) : 1.0f;
}

InterfaceSize::Choice InterfaceSize::Current() {
    const float f = Factor();
    int best = normal;
    for (int i = 0; i < choices; ++i)
        if (std::abs(factors[i] - f) < std::abs(factors[best] - f)) best = i;
    return static_cast<Choice>(best);
}

void InterfaceSize::Set(Choice choice) {
    engine::Prefs::SetFloat(key, factors[std::clamp(static_cast<int>(choice), 0, choices - 1)]);
}

std::string InterfaceSize::Percent(Choice choice) {
    return std::to_string(static_cast<int>(std::lround(factors[std::clamp(static_cast<int>(choice), 0, choices - 1)] * 100))) + "%";
}

float InterfaceSize::WindowScale(float width, float height) {
    const engine::Vec2 room = WindowRoom();
    float scale = Factor();
    if (width > 0) scale = std::min(scale, room.x / width);
    if (height > 0) scale = std::min(scale, room.y / height);
    return std::max(0.5f, scale);
}

namespace {
// Points per canvas unit on this screen.
float Points() {
    return engine::Canvas::ScaleFactor() / engine::Screen::pixelsPerPoint();
}

// The boards' scale that the player's choice asks for on this screen: a thumb's size times the choice.
float WantedHudScale() {
    const float thumb = std::max(1.0f, InterfaceSize::minTouchPoints / (InterfaceSize::controlUnits * Points()));
    return thumb * InterfaceSize::Factor();
}

float Across(float boardsWidth) {
    return (engine::Canvas::Size().x - 3 * InterfaceSize::boardMargin) / boardsWidth;
}
} // namespace

float InterfaceSize::ThumbUnits(float designed) {
    return std::max(designed, std::ceil(minTouchPoints / Points()));
}

float InterfaceSize::ThumbGap(float designed) {
    return std::max(designed, std::ceil(gapPoints / Points()));
}

engine::Vec2 InterfaceSize::WindowRoom() {
    constexpr float edge = 0.96f;  // of the screen, so that a window never touches its edges
    const engine::Vec2 canvas = engine::Canvas::Size();
    return {canvas.x * edge, canvas.y * edge};
}

// Only where the whole boards would leave a control smaller than the least a thumb takes.
bool InterfaceSize::NarrowBoards() {
    const float whole = Across(heroBoardWidth + actorBoardWidth);
    return WantedHudScale() > whole && whole * controlUnits * Points() < leastTouchPoints;
}

float InterfaceSize::BoardsWidth() {
    return heroBoardWidth + actorBoardWidth - (NarrowBoards() ? 2 * portraitWidth : 0);
}

InterfaceSize::Hud InterfaceSize::HudLayout() {
    const engine::Vec2 canvas = engine::Canvas::Size();
    const float wanted = WantedHudScale();
    const float side = std::min(wanted, Across(BoardsWidth()));
    // A phone's narrowed boards stay side by side; so does every board at normal size or less.
    if (Factor() <= 1 || NarrowBoards()) return {std::max(0.5f, side), false};
    // Raised: the hero's board alone across the bottom, the enemy's in its column above it.
    const float across = (canvas.x - 2 * boardMargin) / heroBoardWidth;
    const float column = (canvas.y - bottomOffset - raisedGap - boardMargin) /
                         (boardHeight + dockOverhang + raisedBoardHeight);
    const float raised = std::min({wanted, across, column});
    // Side by side within a few percent of the player's size keeps the board's cells larger.
    constexpr float nearEnough = 0.95f;
    return raised > side && side < wanted * nearEnough ? Hud{raised, true} : Hud{std::max(0.5f, side), false};
}

float InterfaceSize::HudScale() { return HudLayout().scale; }

bool InterfaceSize::ActorBoardRaised() { return HudLayout().raised; }

float InterfaceSize::RaisedBoardBottom(float hudScale) {
    return bottomOffset + (boardHeight + dockOverhang) * hudScale + raisedGap;
}

float InterfaceSize::TopBandRightClear(float bandHeight) {
    const InterfaceSize::Hud hud = HudLayout();
    if (!hud.raised) return 0;
    const float columnTop = RaisedBoardBottom(hud.scale) + raisedBoardHeight * hud.scale;
    return columnTop > engine::Canvas::Size().y - bandHeight ? RaisedColumnWidth(hud.scale) : 0;
}

float InterfaceSize::RaisedColumnWidth(float hudScale) {
    return ActorBoardRaised() ? raisedBoardWidth * hudScale + boardMargin + raisedGap : 0;
}

InterfaceSize::Frame InterfaceSize::BoardFrame(float side, float top, float band) {
    const float scale = HudScale();
    Frame f{side, side, BoardMarginBottom(scale), 0};
    f.top = BoardMarginTop(f.bottom, top, band);
    const float column = RaisedColumnWidth(scale);
    if (column <= 0) return f;
    // The widest cells that leave the raised column clear, whether the board fills the height or the width;
    // at those cells the bands below and above keep their canvas heights (the wall rows may lie under them).
    const engine::Vec2 canvas = engine::Canvas::Size();
    const float rows = 8, columns = 18;
    const float cell = std::min(canvas.y / (rows + f.bottom + f.top), (canvas.x - column) / (columns + side));
    f.right = std::max(side, column / cell);
    f.bottom = std::max(f.bottom, (bottomOffset + (boardHeight + dockOverhang) * scale) / cell - 1);
    f.top = std::max(f.top, std::max(TopBandHeight(), band) / cell - 1);
    return f;
}

float InterfaceSize::BoardMarginBottom(float hudScale) {
    if (hudScale <= 1) return normalMarginBottom;
    // The boards' band, up to the top of the buttons docked on the hero's board, as a share of the screen's
    // height when the board fills the height: the margin below the board holds it, less the bottom wall
    // row it may cover (never a floor cell).
    const float band = (bottomOffset + (boardHeight + dockOverhang) * hudScale) / engine::Canvas::Size().y;
    const float boardRows = 8 + 0.45f;  // the board's rows and the band above it
    return std::max(normalMarginBottom, (band * boardRows - 1) / (1 - band));
}

float InterfaceSize::TopBandHeight() {
    const float height = remindMinTextHeight + 6;
    return remindTop + height * WindowScale(remindWidth, height) + 6;
}

float InterfaceSize::BoardMarginTop(float marginBottom, float normal, float atLeast) {
    const float band = std::max(TopBandHeight(), atLeast);
    const float screen = engine::Canvas::Size().y;
    // When the board fills the height, its cells are screen / (rows + margins) high, and its first floor
    // row starts (top margin + 1) cells down.
    const float rows = 8;
    return std::max(normal, (band * (rows + marginBottom) - screen) / (screen - band));
}
