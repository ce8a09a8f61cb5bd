/*
 * Sends an HTTP POST through emscripten's fetch and hands the outcome to a callback. Send puts the
 * request and the callback in a heap Exchange whose pointer travels in userData; success and
 * failure both lead to Finish, which builds the response, releases the fetch and the Exchange, and
 * then calls the callback. The attributes point into the Exchange, so its strings must stay
 * unchanged while the fetch runs.
 */
#include "engine/web/FetchTransport.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <string>
#include <vector>

namespace engine {

namespace {
// What one exchange keeps alive until the browser answers: the request's bytes and the callback.
struct Exchange {
    HttpRequest request;
    HttpTransport::Done done;
    std::vector<const char*> headers; // name, value, ..., nullptr
    double startedMs = 0;
};

void Finish(emscripten_fetch_t* fetch, bool transferred) {
    auto* x = static_cast<Exchange*>(fetch->userData);
    HttpResponse r;
    r.status = fetch->status;
    r.ok = transferred && r.status > 0 && r.status < 400;
    if (fetch->data && fetch->numBytes > 0) r.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    if (r.status >= 400) {
        r.error = "HTTP " + std::to_string(r.status) + " " + fetch->statusText;
    } else if (!r.ok) {
        // The browser tells a script no more than that the exchange failed; a timeout is told by the clock.
        r.timedOut = emscripten_get_now() - x->startedMs >= x->request.timeoutSeconds * 1000.0 * 0.95;
        // With a limit of 10 seconds, a failure after 9.6 seconds counts as a timeout and one
        // after 2 seconds as a failed connection.
        r.error = r.timedOut ? "Timeout was reached" : "Could not connect to " + x->request.url;
    }
    // Moved out first because the Exchange is deleted before the callback runs.
    HttpTransport::Done done = std::move(x->done);
    emscripten_fetch_close(fetch);
    delete x;
    done(std::move(r));
}
} // namespace

void FetchTransport::Send(HttpRequest request, Done done) {
    auto* x = new Exchange{std::move(request), std::move(done), {}, emscripten_get_now()};
    for (const auto& [name, value] : x->request.headers) {
        x->headers.push_back(name.c_str());
        x->headers.push_back(value.c_str());
    }
    // The fetch API finds the end of the header list by this null pointer.
    x->headers.push_back(nullptr);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.requestHeaders = x->headers.data();
    attr.requestData = x->request.body.data();
    attr.requestDataSize = x->request.body.size();
    attr.timeoutMSecs = static_cast<unsigned long>(x->request.timeoutSeconds * 1000.0f);
    attr.userData = x;
    attr.onsuccess = [](emscripten_fetch_t* f) { Finish(f, true); };
    attr.onerror = [](emscripten_fetch_t* f) { Finish(f, false); };
    emscripten_fetch(&attr, x->request.url.c_str());
}

std::unique_ptr<HttpTransport> HttpTransport::MakeDefault() {
    return std::make_unique<FetchTransport>();
}

} // namespace engine
