#pragma once

#include <string>
#include <vector>

// Scenes to look at without playing: a floor in the hero's turn ("floor"), a warning over it
// ("warning"), the soul windows ("chest", "buy", "bag", "copy", "tombstone"), the leaderboard ("rank") and
// the rewarded video's card ("ad"). Used by the screenshot script, the screenshot tests and the frame benchmark.
class ScreenshotScenes {
public:
    static std::vector<std::string> Names();
    // Builds the named scene in the current scene; false for an unknown name.
    static bool Build(const std::string& name);
};
