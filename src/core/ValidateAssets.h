#pragma once

#include "core/ValidateProblems.h"

#include "core/ConfigManager.h"

#include <set>
#include <string>
#include <vector>

// Every address the game loads is present under the assets folder: the sprites of every hero, enemy,
// summon, soul, soul frame, book and building variant the game data names, the tiles, effects and HUD
// pieces, and every sound. An address ending in .png may be served by the .svg of the same stem, one
// ending in .mp3 by the .ogg or .wav, as the asset loader does.
class ValidateAssets {
  public:
    ValidateAssets(std::string assetsDir, ValidateProblems& problems);
    void Run(const ConfigManager& config);

    // Every address the content implies, in a stable order.
    static std::vector<std::string> Addresses(const ConfigManager& config);

  private:
    bool Present(const std::string& address) const;

    std::string _dir;
    ValidateProblems& _problems;
    std::set<std::string> _files; // every file under the folder, by its path from it
};
