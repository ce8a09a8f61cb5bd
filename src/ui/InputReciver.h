#pragma once

#include "engine/Component.h"

#include <array>
#include <cstdint>

#include "engine/Routine.h"
#include "engine/ui/PointerHandler.h"
#include "engine/world/Vec3Int.h"

class Actor;
class Hero;

// The board's touch surface: a tap on a cell during the hero's turn becomes the hero's command on that
// cell; holding a finger on an enemy or a summon for half a second shows its board and threat area, on the
// hero every cell the enemies can strike next round, on a building what it does; lifting it brings the
// hero's markings back (a hold on a cell with nothing to show is a tap). A touch outside the board's cells
// runs nothing. A touch while the enemies and summons act plays the rest of their turn at once: the game's
// clock runs fast until the hero's turn (the same rolls in the same order, only the waits cut).
class InputReciver : public engine::Component, public engine::PointerHandler {
public:
    // The cell of the last accepted touch-down (z: the tile map layer, 0 on the floor).
    engine::Vec3Int startPos;
    // True while the current touch is a long press. Every touch-down clears it, so a tap always counts;
    // it starts true so that a release whose touch-down never reached the surface runs no command.
    bool longPress = true;

    // A touch started and ended; the pointer's position is read from the engine's input layer.
    void GetMouseButtonDown();
    void GetMouseButtonUp();
    // The long-press detector started by each accepted touch-down; a release cancels it.
    engine::Routine DisplayInfo();
    // The same press and release on a given cell (the keyboard's and the pad's board cursor); a press held
    // for the long-press time becomes the long press, and `Inspect` makes it one at once.
    void PressCell(engine::Vec3Int cell);
    void InspectCell(engine::Vec3Int cell);

    bool OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    static constexpr float longPressSeconds = 0.5f;
    // How much faster the rest of the enemies' turn plays once hurried.
    static constexpr float hurryScale = 60;

    void Update() override;
    void OnDisable() override;
    bool Animating() const override { return _hurrying; }
    bool hurrying() const { return _hurrying; }
    // While the enemies and summons act, plays the rest of their turn at once (a touch or a key); false
    // when nobody else is acting.
    bool Hurry();
    // The first enemies' turn a player sees says once that a touch plays it at once.
    static constexpr const char* hurryHintKey = "hurryHintShown";

private:
    // What the long press shows: the board and threat area of the enemy or summon on startPos.
    void ShowLongPress();
    // The floor cell under the pointer (through the main camera and the floor tile map).
    static engine::Vec3Int PointerCell();
    // The enemy or summon standing on startPos, if any.
    Actor* InspectedActor() const;
    // The current touch's release runs no command: it began outside the board's cells, or only looks.
    bool _noCommand = false;
    // The hero while it is the current actor.
    static Hero* CurrentHero();
    // Puts the hero's markings back as its command mode shows them, while it waits for a command.
    static void RestoreHeroMarks(Hero* hero);
    void EndHurry();
    // What a command could change that the player sees; a tap that changes none of it did nothing.
    static std::array<int64_t, 7> Answer(Hero& hero);
    void SayNothing(Hero& hero);
    bool _hurrying = false;
};
