#pragma once

#include "core/ConfigManager.h"
#include "core/ValidateProblems.h"

#include <optional>
#include <string>
#include <string_view>

// The checks of the two content documents, one code path for `soulstair-tool validate` and the game's start:
// the game data read and held to every rule the game relies on, then every language's texts against it,
// then every asset it names under `assetsDir` (skipped when it is empty). Each problem names its file and
// place.
class ContentCheck {
public:
    // The game data when it could be read (even with problems in it), or nothing.
    static std::optional<ConfigManager> Run(std::string_view gameData, std::string_view language,
                                            ValidateProblems& problems, const std::string& assetsDir);
    // The first problems as one message, for a game that cannot start on them.
    static std::string Summary(const ValidateProblems& problems);
};
