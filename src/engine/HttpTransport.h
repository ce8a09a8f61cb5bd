#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string url;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    float timeoutSeconds = 30;
};

struct HttpResponse {
    bool ok = false;        // the exchange completed and the status is not an error status (below 400)
    long status = 0;        // the HTTP status; 0 when no answer came
    bool timedOut = false;
    std::string body;
    std::string error;      // why it failed: the transport's description, or the status line of an error status
};

// Carries requests to the network. `done` may be called on any thread, exactly once per request.
class HttpTransport {
public:
    using Done = std::function<void(HttpResponse)>;
    virtual ~HttpTransport() = default;
    virtual void Send(HttpRequest request, Done done) = 0;
    // The platform's own transport (libcurl on the desktop, fetch in the browser), chosen when linking.
    static std::unique_ptr<HttpTransport> MakeDefault();
};

} // namespace engine
