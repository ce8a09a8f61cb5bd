#pragma once

#include "engine/Vec.h"

#include <string>
#include <vector>

// What the headless stand-ins of the window, effect, sound and ad managers were asked to do, in order,
// e.g. "UIManager.Init" or "SoundManager.PlayEffect SoundEffects/click.mp3 1". Tests read and clear it.
class CallLog {
public:
    static void Add(std::string entry);
    static const std::vector<std::string>& Entries();
    static void Clear();
    // A point as the entries write it: "x,y,z", each the shortest text that reads back to the same float.
    static std::string Point(engine::Vec3 p);
    // Recording is on by default (tests); the game switches it off so the log never grows during play.
    static bool Enabled();
    static void SetEnabled(bool on);
};
