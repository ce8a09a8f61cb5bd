#pragma once

#include "cloud/HttpExchange.h"

#include <string>
#include <vector>

namespace cloud {

// Which web pages may call the service from another origin. Only the exact origins given are allowed
// (never a wildcard); a request from any other origin, or with none, gets no CORS headers, so a browser
// keeps its answer from the page.
class CorsPolicy {
  public:
    explicit CorsPolicy(std::vector<std::string> origins = {});

    // True for "http://host[:port]" or "https://host[:port]" with nothing after it and the host in lower
    // case: what a browser sends as Origin.
    static bool IsOrigin(const std::string& text);

    bool empty() const { return _origins.empty(); }
    // Whether the request came from an allowed origin.
    bool Allows(const HttpRequest& req) const;
    // Marks `res` readable by the request's origin when that origin is allowed; nothing otherwise.
    void Allow(const HttpRequest& req, HttpAnswer& res) const;
    // The answer to a preflight: 204, and for an allowed origin the methods, headers and how long the
    // browser may remember them (the origin itself is marked by Allow, as for every answer).
    void Preflight(const HttpRequest& req, HttpAnswer& res) const;

  private:
    std::vector<std::string> _origins;
};

} // namespace cloud
