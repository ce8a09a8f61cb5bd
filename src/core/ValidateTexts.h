#pragma once

#include "core/ValidateProblems.h"

#include "core/ConfigManager.h"
#include "core/Language.h"

#include <nlohmann/json.hpp>

#include <vector>

// Rules of the localisation document: every language holds every position the code reads (plus one
// spare), the name lists match the game-data lists entry for entry, and every number placeholder "?"
// is where the code expects it.
class ValidateTexts {
  public:
    // Without game data (it could not be read) the name lists are not compared.
    ValidateTexts(const ConfigManager* config, ValidateProblems& problems);
    // Reads the document's languages one by one, so one broken language does not hide the others.
    void Run(const nlohmann::json& document);

  private:
    void CheckLanguage(const Language& language, const std::string& place);
    void CheckPositions(const Language& language, const std::string& place);
    void CheckNames(const Language& language, const std::string& place);
    void CheckPlaceholders(const Language& language, const std::string& place);

    const ConfigManager* _config;
    ValidateProblems& _problems;
};
