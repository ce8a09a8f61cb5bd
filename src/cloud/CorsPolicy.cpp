/*
 * Compares a request's Origin with a fixed list, character for character, and writes the response
 * headers that follow from the result. Allows is the one test behind both Allow and Preflight.
 * Preflight leaves out the origin header, so a preflight answer needs Allow called on it as well
 * before a browser accepts it. IsOrigin judges only the form of a text and never looks at the
 * list.
 */
#include "cloud/CorsPolicy.h"

#include <algorithm>
#include <cctype>

namespace cloud {

CorsPolicy::CorsPolicy(std::vector<std::string> origins) : _origins(std::move(origins)) {}

bool CorsPolicy::IsOrigin(const std::string& text) {
    std::string rest;
    for (const char* scheme : {"http://", "https://"})
        if (text.rfind(scheme, 0) == 0) rest = text.substr(std::char_traits<char>::length(scheme));
    if (rest.empty()) return false;
    // A host name or IPv4 address, an optional port; no path, query, user or wildcard.
    const auto colon = rest.rfind(':');
    // Without a colon `colon` is npos and the whole rest is the host; "localhost:8080" splits into
    // "localhost" and "8080".
    const std::string host = rest.substr(0, colon);
    const std::string port = colon == std::string::npos ? "" : rest.substr(colon + 1);
    const auto hostChar = [](unsigned char c) {
        return std::islower(c) || std::isdigit(c) || c == '-' || c == '.';
    };
    const auto digit = [](unsigned char c) { return std::isdigit(c) != 0; };
    return !host.empty() && std::all_of(host.begin(), host.end(), hostChar) &&
           (colon == std::string::npos ||
            (!port.empty() && port.size() <= 5 && std::all_of(port.begin(), port.end(), digit)));
}

bool CorsPolicy::Allows(const HttpRequest& req) const {
    return req.HasHeader("Origin") &&
           std::find(_origins.begin(), _origins.end(), req.Header("Origin")) != _origins.end();
}

void CorsPolicy::Allow(const HttpRequest& req, HttpAnswer& res) const {
    if (!Allows(req)) return;
    res.SetHeader("Access-Control-Allow-Origin", req.Header("Origin"));
    // The header above repeats the request's own origin, so a cache must not reuse this answer for
    // another one.
    res.SetHeader("Vary", "Origin");
}

void CorsPolicy::Preflight(const HttpRequest& req, HttpAnswer& res) const {
    res.status = 204;
    if (!Allows(req)) return;
    res.SetHeader("Access-Control-Allow-Methods", "POST");
    res.SetHeader("Access-Control-Allow-Headers", "Content-Type");
    res.SetHeader("Access-Control-Max-Age", "600");
}

} // namespace cloud
