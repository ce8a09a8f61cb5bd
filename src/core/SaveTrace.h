#pragma once

// A line on the standard output before and after every write of the stored run, its turn and the player
// document ("saving"/"saved KEY TEXT", "removing"/"removed KEY"), flushed at once, so a test that kills the
// program knows the last save that completed and the one in flight.
class SaveTrace {
public:
    static void Start();
};
