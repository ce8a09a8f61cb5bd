#pragma once

#include "cloud/StaticFiles.h"
#include "cloud/StoreLinks.h"

#include <string>
#include <vector>

namespace cloud {

// The two pages the game opens in the player's browser: "/store" (more games, with the deployment's store
// links: where the game is found) and "/codes" (how reward codes are had and typed), in English or Chinese:
// `?lang=zh` or `?lang=en` (the game passes its own language) chooses, else the browser's Accept-Language
// (Chinese first: Chinese), else English.
class InfoPages {
  public:
    // Whether `path` is one of the pages.
    static bool Knows(const std::string& path);
    // The page for `path` (404 for another), in the language the query or the browser asks for; the store
    // page lists `links`.
    static StaticReply Get(const std::string& path, const std::string& lang, const std::string& acceptLanguage,
                           const std::vector<StoreLink>& links = {});
    // "zh" or "en" for a query's lang value and an Accept-Language header.
    static std::string Language(const std::string& lang, const std::string& acceptLanguage);
};

} // namespace cloud
