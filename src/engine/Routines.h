#pragma once

#include "engine/Routine.h"

#include <memory>
#include <vector>

namespace engine {

// Runs every started routine; part of the frame loop.
class Routines {
public:
    static Routines& Instance();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopOwnedBy(const Component* owner);
    // Resumes the routines whose wait is over. Called once per frame by the loop.
    void Step();
    size_t RunningCount() const;
    // Real microseconds until the first routine is due to resume: 0 when one resumes on the next frame (or
    // polls a condition), INT64_MAX when none waits on the clock.
    int64_t NextWakeUs() const;
    void Clear();

    // The routine being resumed right now (used by the awaitables).
    std::shared_ptr<RoutineState> Current(Routine::Handle h) const;

private:
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state);
    bool Ready(const RoutineState& s) const;
    std::vector<std::shared_ptr<RoutineState>> _running;
};

} // namespace engine
