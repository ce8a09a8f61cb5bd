/*
 * Finds and sets headers in the lists that requests and answers carry. Every lookup goes through
 * one linear scan that ignores case and stops at the first match, so reading, testing and
 * replacing agree on which entry counts.
 */
#include "cloud/HttpExchange.h"

#include <strings.h>

namespace cloud {

namespace {
// Header returns a reference, so a missing header needs a lasting empty string; HasHeader tells
// missing from empty.
const std::string none;

using Headers = std::vector<std::pair<std::string, std::string>>;

Headers::const_iterator FindHeader(const Headers& headers, const std::string& name) {
    for (auto it = headers.begin(); it != headers.end(); ++it)
        if (strcasecmp(it->first.c_str(), name.c_str()) == 0) return it;
    return headers.end();
}
} // namespace

const std::string& HttpRequest::Header(const std::string& name) const {
    const auto it = FindHeader(headers, name);
    return it == headers.end() ? none : it->second;
}

bool HttpRequest::HasHeader(const std::string& name) const {
    return FindHeader(headers, name) != headers.end();
}

void HttpAnswer::SetHeader(const std::string& name, const std::string& value) {
    // The iterator is const, so its distance from the start serves as index to the entry to
    // overwrite.
    const auto it = FindHeader(headers, name);
    if (it == headers.end())
        headers.emplace_back(name, value);
    else
        headers[static_cast<size_t>(it - headers.begin())].second = value;
}

const std::string& HttpAnswer::Header(const std::string& name) const {
    const auto it = FindHeader(headers, name);
    return it == headers.end() ? none : it->second;
}

} // namespace cloud
