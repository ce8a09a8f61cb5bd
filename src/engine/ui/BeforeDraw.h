#pragma once

#include <functional>

namespace engine {

// What reads its model only when a frame is about to be drawn: the rules mark what changed, and a widget
// formats it here, once per drawn frame at most. Headless nothing is drawn, so nothing is read or formatted.
class BeforeDraw {
public:
    using Reader = std::function<void()>;
    // Returns an id for Remove.
    static int Add(Reader read);
    static void Remove(int id);
    // Runs every reader, in the order they were added (the renderer calls it before it collects a frame).
    static void Run();
};

} // namespace engine
