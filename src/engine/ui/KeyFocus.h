#pragma once

#include <vector>

namespace engine {

class GameObject;
class Selectable;

// The keyboard's (and a pad's) focus among the controls of one window: Tab and the arrows move it in the
// order the window holds its controls, Enter presses the one it is on. Only active, interactable
// controls take it; a focus whose control has gone (closed window, hidden button) counts as none.
class KeyFocus {
  public:
    // The controls of `root` that can take the focus, in reading order: rows from the top, each from the
    // left.
    static std::vector<Selectable*> Targets(GameObject* root);
    // The focused control if it is still one of `root`'s targets, else nullptr.
    static Selectable* Current(GameObject* root);
    static Selectable* Current();
    static void Set(Selectable* control);
    // Moves `step` targets on (negative: back), wrapping; from none it goes to the first (or last).
    // Returns false when `root` has no target.
    static bool Move(GameObject* root, int step);
    // Enter on the focused control; false when there is none.
    static bool Submit(GameObject* root);
    // An arrow to the side on the focused control; false when it does not take arrows.
    static bool Step(GameObject* root, int direction);
    // Brings the focused control into view inside the scrolling list that holds it.
    static void Reveal(Selectable* control);
    static void Reset();
};

} // namespace engine
