#pragma once

#include <string>

// The deployment's info pages ("More games", "Get codes") open in the player's browser in the game's
// language, not only the browser's: the address carries `lang=en` or `lang=zh`.
class InfoPageLink {
  public:
    // Opens the page whose address the deployment settings hold under `settingsKey`.
    static void Open(const std::string& settingsKey);
    // `url` with the language of `languageId` added to its query (before any fragment); an address that
    // names a language already, or none at all, stays as it is.
    static std::string Address(const std::string& url, int languageId);
};
