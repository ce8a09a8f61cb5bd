#pragma once

#include "engine/Json.h"

#include <string>
#include <vector>

namespace cloud {

// One place where the game is found, as the "More games" page lists it: its name in English and Chinese
// and its address (https, http, or relative to the page: the browser build this service serves).
struct StoreLink {
    std::string name[2];
    std::string url;
    bool Relative() const { return url.find("://") == std::string::npos; }
};

// The deployment's store links (its settings' "storeLinks": [{"name": {"en", "zh"}, "url"}]). Entries
// without a name or with an address of another kind (javascript:, file:, data:) are left out, so a bad
// settings file can never put a script on the page.
class StoreLinks {
  public:
    static std::vector<StoreLink> Parse(const engine::json& list);
    // Text made safe inside HTML, also inside a quoted attribute.
    static std::string Escaped(const std::string& text);
};

} // namespace cloud
