/*
 * Opens a configured page with the player's language in its query; language id 1 gives "zh", any
 * other id, or no game manager, "en".
 */
#include "ui/InfoPageLink.h"

#include "core/DeploymentSettings.h"
#include "core/GameManager.h"
#include "engine/Shell.h"

#include <algorithm>

void InfoPageLink::Open(const std::string& settingsKey) {
    const GameManager* gm = GameManager::instance();
    const int language = gm ? gm->languages.languageId : 0;
    engine::Shell::OpenURL(Address(DeploymentSettings::String(settingsKey), language));
}

std::string InfoPageLink::Address(const std::string& url, int languageId) {
    if (url.empty()) return url;
    // A missing '#' counts as the end, and a '?' behind it is no query: "p?x=1#top" becomes
    // "p?x=1&lang=en#top".
    const size_t fragment = std::min(url.find('#'), url.size());
    const size_t query = url.find('?');
    const bool hasQuery = query < fragment;
    if (hasQuery && (url.find("?lang=", query) < fragment || url.find("&lang=", query) < fragment)) return url;
    const std::string pair = std::string(hasQuery ? "&" : "?") + "lang=" + (languageId == 1 ? "zh" : "en");
    return url.substr(0, fragment) + pair + url.substr(fragment);
}
