/*
 * Reads the links from settings JSON, dropping entries it cannot use rather than failing the list,
 * and escapes text for HTML. Parse keeps names and addresses as written; escaping is a separate
 * step for whoever builds the page.
 */
#include "cloud/StoreLinks.h"

namespace cloud {

namespace {
std::string Text(const engine::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

// https://…, http://… or a path relative to the page (no scheme, no "//host" of another origin).
bool SafeAddress(const std::string& url) {
    if (url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0) return true;
    return !url.empty() && url.find(':') == std::string::npos && url.rfind("//", 0) != 0;
}
} // namespace

std::vector<StoreLink> StoreLinks::Parse(const engine::json& list) {
    std::vector<StoreLink> links;
    if (!list.is_array()) return links;
    for (const engine::json& entry : list) {
        if (!entry.is_object()) continue;
        StoreLink link;
        link.url = Text(entry, "url");
        const auto name = entry.find("name");
        if (name != entry.end() && name->is_object()) {
            link.name[0] = Text(*name, "en");
            link.name[1] = Text(*name, "zh");
        }
        // English fills in for Chinese but not the reverse, so an entry with only a Chinese name
        // is dropped.
        if (link.name[1].empty()) link.name[1] = link.name[0];
        if (!link.name[0].empty() && SafeAddress(link.url)) links.push_back(std::move(link));
    }
    return links;
}

// Each input character is looked at once, so the "&" of an added entity is not escaped again.
std::string StoreLinks::Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace cloud
