#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Work handed to the main thread: anything posted runs at the start of a later frame (before the input
// stages), in the order posted. Post is safe from any thread; the rest is for the main thread.
class MainQueue {
public:
    using Work = std::function<void()>;

    static void Post(Work work);
    // Runs what was posted before this call (work posted while running waits for the next frame).
    // Called by the frame loop.
    static void Drain();
    static size_t Pending();
    // Drops everything not yet run.
    static void Clear();
    // Called after every post, from the posting thread: a backend that sleeps between frames wakes up on it.
    // nullptr for none.
    static void SetWakeUp(void (*wake)());
};

} // namespace engine
