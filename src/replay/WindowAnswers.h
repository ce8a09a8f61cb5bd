#pragma once

#include "replay/RecordedCommand.h"

#include <optional>

namespace engine {
class GameObject;
}

// The answers given in a building's window (its question, a soul list, the tombstone's blessings), as the
// run's record keeps them: noted when the player presses a window's button, given again by a replay.
class WindowAnswers {
public:
    // The window's kind in a record; nullopt for a window whose answers change nothing in the run (the soul
    // bag, settings, menus).
    static std::optional<RecordedCommand::Window> KindOf(const engine::GameObject* window);
    // Notes `action` pressed in `window`, with the soul or blessing it has chosen, while the window answers the
    // hero's building.
    static void Note(const engine::GameObject* window, RecordedCommand::Action action);
    // Gives a recorded answer in `window` as the player did; false when the window is of another kind or does
    // not offer the recorded choice. The ore's video has no window: its answer goes to the building in use.
    static bool Give(engine::GameObject* window, const RecordedCommand& answer);
};
