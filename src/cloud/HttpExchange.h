#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace cloud {

// One request as the service's HTTP layer read it, whole: the body is complete (and unpacked, when it was
// sent compressed) and never larger than the server's limit. Header names compare without case.
struct HttpRequest {
    std::string method;
    std::string target; // as sent, query included
    std::string path;   // the target up to '?', not decoded
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string peer; // the client's address
    // Not 0 when the server refused the request with this status before it was read whole (a body over
    // the limit, headers too long, not HTTP, a body it cannot unpack): the handler then only words the
    // answer, and the connection is closed after it.
    int refusal = 0;

    // The first value of header `name`, or "".
    const std::string& Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
};

// The answer to one request: a small body, or a file's bytes (`file` set) sent from disk in pieces. The
// server adds Content-Length and the connection's own headers.
struct HttpAnswer {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::filesystem::path file;

    // Sets header `name` to `value`, replacing an earlier value of it.
    void SetHeader(const std::string& name, const std::string& value);
    const std::string& Header(const std::string& name) const;
};

// Answers one whole request; called on one of the server's threads, many at once.
using HttpHandler = std::function<HttpAnswer(const HttpRequest&)>;

} // namespace cloud
