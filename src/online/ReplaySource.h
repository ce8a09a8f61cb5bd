#pragma once

#include "replay/RunRecord.h"

#include <functional>
#include <string>

// What a watched run is played with: a record given command by command to a game in the current scene. The
// game's Replayer is the one the game uses (ReplayerSource); tests give a stand-in.
class ReplaySource {
  public:
    virtual ~ReplaySource() = default;
    // Builds the run's game in the scene, calling `built` each time it has (at the start, and again where the
    // run was left and continued); false (see Error()) when the record cannot be played.
    virtual bool Start(const RunRecord& record, std::function<void()> built) = 0;
    // True when the game waits for the next command.
    virtual bool Ready() const = 0;
    // Gives the next command; false once finished or when it does not fit.
    virtual bool Step() = 0;
    // The floor being played, counted from 1.
    virtual int Floor() const = 0;
    virtual bool Finished() const = 0;
    // Plays on until `floor` is reached; false when the run ended before.
    virtual bool SkipToFloor(int floor) = 0;
    virtual std::string Error() const = 0;
    // Ends the replay: the player's own settings come back.
    virtual void Stop() = 0;
};
