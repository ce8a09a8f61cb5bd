/*
 * Sends requests through a replaceable transport and brings each answer back to the main thread by
 * way of MainQueue. A counter under a mutex tracks requests whose answers are not queued yet;
 * WaitIdle sleeps on it until it reaches zero.
 */
#include "engine/Http.h"

#include "engine/MainQueue.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {

namespace {
struct HttpState {
    std::mutex mutex;
    std::condition_variable idle;
    size_t busy = 0;
    std::unique_ptr<HttpTransport> transport;

    HttpTransport& Transport() {
        if (!transport) transport = HttpTransport::MakeDefault();
        return *transport;
    }
    // Joins the worker before the program's other statics go away.
    ~HttpState() { transport.reset(); }
};
HttpState& S() {
    static HttpState s;
    return s;
}
} // namespace

void Http::Send(HttpRequest request, Callback done) {
    auto& s = S();
    {
        std::lock_guard lock(s.mutex);
        // Counted before the transport sees the request, since the answer may come before its Send
        // returns; the decrement would otherwise wrap below zero. The lock is released first
        // because the answer takes the same mutex.
        s.busy++;
    }
    s.Transport().Send(std::move(request), [done = std::move(done)](HttpResponse response) {
        // Queue the answer first, so that once a waiter sees "idle" the answer is waiting for the next frame.
        MainQueue::Post([done, response = std::move(response)] {
            if (done) done(response);
        });
        auto& st = S();
        std::lock_guard lock(st.mutex);
        st.busy--;
        st.idle.notify_all();
    });
}

void Http::PostJson(const std::string& url, std::string body, Callback done, float timeoutSeconds) {
    HttpRequest request;
    request.url = url;
    request.body = std::move(body);
    request.headers.emplace_back("Content-Type", "application/json");
    request.timeoutSeconds = timeoutSeconds;
    Send(std::move(request), std::move(done));
}

void Http::PostJson(const std::string& url, const ordered_json& body, Callback done, float timeoutSeconds) {
    PostJson(url, Json::Dump(body), std::move(done), timeoutSeconds);
}

size_t Http::Busy() {
    std::lock_guard lock(S().mutex);
    return S().busy;
}

bool Http::WaitIdle(float maxSeconds) {
    auto& s = S();
    std::unique_lock lock(s.mutex);
    // True means the answers are queued, not that their callbacks have run.
    return s.idle.wait_for(lock, std::chrono::duration<float>(maxSeconds), [&] { return s.busy == 0; });
}

void Http::UseTransport(std::unique_ptr<HttpTransport> transport) {
    WaitIdle();
    // The old transport is destroyed here; after nullptr, the next Send builds the default one.
    S().transport = std::move(transport);
}

} // namespace engine
