#pragma once

#include "engine/HttpTransport.h"
#include "engine/Json.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// Asynchronous HTTP POST. The call returns at once; the callback runs later on the main thread, at the start
// of a frame. Several requests may be in flight; their callbacks come in the order the answers arrive.
class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    // Posts `body` with the header "Content-Type: application/json".
    static void PostJson(const std::string& url, std::string body, Callback done, float timeoutSeconds = 30);
    static void PostJson(const std::string& url, const ordered_json& body, Callback done, float timeoutSeconds = 30);
    static void Send(HttpRequest request, Callback done);

    // Requests sent whose answers have not yet been handed to the main thread.
    static size_t Busy();
    // Blocks until every request sent has its answer queued for the main thread (tests); false when
    // `maxSeconds` pass first.
    static bool WaitIdle(float maxSeconds = 30);
    // Uses another transport (tests, another platform); nullptr returns to the platform's default. Waits for the old one.
    static void UseTransport(std::unique_ptr<HttpTransport> transport);
};

} // namespace engine
