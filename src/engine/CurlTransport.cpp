/*
 * Runs HTTP POST transfers on one worker thread. Send queues a Transfer under the mutex and wakes
 * the worker, which starts it, drives it through the multi handle and hands the result to Finish.
 * Finish frees the Transfer and calls the completion on the worker thread, with the mutex not
 * held. Only the queue and the stop flag are shared under the mutex; the list of active transfers
 * belongs to Run.
 */
#include "engine/CurlTransport.h"

#include <curl/curl.h>

#include <vector>

namespace engine {

// Everything libcurl points into during a transfer, kept at a fixed heap address from Send until
// Finish deletes it.
struct CurlTransport::Transfer {
    HttpRequest request;
    Done done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string statusLine;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    // The data comes in pieces without a terminating zero, so the length is passed explicitly.
    static_cast<std::string*>(user)->append(data, size * count);
    // Returning any other count would make libcurl abort the transfer.
    return size * count;
}

// Keeps the last status line ("HTTP/1.1 404 Not Found"): the description of an error status.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    std::string line(data, size * count);
    // Headers arrive one line per call, and a later status line, such as the one after an interim
    // 100 response, replaces the earlier one.
    if (line.rfind("HTTP/", 0) == 0) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        *static_cast<std::string*>(user) = line;
    }
    return size * count;
}

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }
} // namespace

CurlTransport::CurlTransport() {
    // A function-local static runs the global setup once per process, before the first multi
    // handle is made.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)initialised;
    _multi = curl_multi_init();
    // Started last, because Run uses the multi handle at once.
    _worker = std::thread([this] { Run(); });
}

CurlTransport::~CurlTransport() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    // Cuts short the worker's poll, which could otherwise sleep for up to a second before it sees
    // the flag.
    curl_multi_wakeup(Multi(_multi));
    // The worker must be finished before the multi handle it uses is cleaned up.
    _worker.join();
    curl_multi_cleanup(Multi(_multi));
}

void CurlTransport::Send(HttpRequest request, Done done) {
    auto* t = new Transfer();
    t->request = std::move(request);
    t->done = std::move(done);
    {
        std::lock_guard lock(_mutex);
        _incoming.push_back(t);
    }
    // A wakeup sent before the worker reaches its poll is not lost: that poll then returns at
    // once.
    curl_multi_wakeup(Multi(_multi));
}

void CurlTransport::Start(Transfer* t) {
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    for (const auto& [name, value] : t->request.headers) t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    t->headers = curl_slist_append(t->headers, "Expect:");  // no "100-continue" round trip for large bodies
    curl_easy_setopt(e, CURLOPT_URL, t->request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Certificates are checked and redirects are not followed, whatever libcurl's build defaults are.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // libcurl does not copy this body, so it has to stay unchanged in the Transfer until the end.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->request.body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->request.body.size()));
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->body);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t->statusLine);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    // Keeps libcurl from using signals for timeouts, which do not suit a process with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    if (t->request.timeoutSeconds > 0)
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(t->request.timeoutSeconds * 1000));
    // Lets Run get from a finished easy handle back to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t);
    curl_multi_add_handle(Multi(_multi), e);
}

void CurlTransport::Finish(Transfer* t, int code) {
    HttpResponse r;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (code == CURLE_OK) {
        // A 302 counts as ok, since redirects are not followed; a 404 does not.
        r.ok = r.status > 0 && r.status < 400;
        if (!r.ok) r.error = t->statusLine.empty() ? "HTTP status " + std::to_string(r.status) : t->statusLine;
    } else {
        r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        // The detailed text wins when there is one, which is also how "cancelled" reaches the
        // response.
        r.error = t->errorText[0] ? t->errorText : curl_easy_strerror(static_cast<CURLcode>(code));
    }
    r.body = std::move(t->body);
    // The handle leaves the multi before its cleanup, and the header list is freed only once no
    // handle uses it.
    curl_multi_remove_handle(Multi(_multi), t->easy);
    curl_easy_cleanup(t->easy);
    curl_slist_free_all(t->headers);
    // Moved out first, so the Transfer is already gone when the completion runs.
    Done done = std::move(t->done);
    delete t;
    if (done) done(std::move(r));
}

void CurlTransport::Run() {
    std::vector<Transfer*> active;
    while (true) {
        std::deque<Transfer*> fresh;
        bool stop;
        {
            std::lock_guard lock(_mutex);
            // Swapping empties the queue in one short lock, so senders do not wait while transfers
            // are set up.
            fresh.swap(_incoming);
            stop = _stop;
        }
        for (auto* t : fresh) {
            Start(t);
            active.push_back(t);
        }
        // Checked after the fresh transfers joined the active list, so those too are ended below
        // and their completions run.
        if (stop) break;
        int running = 0;
        curl_multi_perform(Multi(_multi), &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(Multi(_multi), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            std::erase(active, t);
            // The result is read before the call, because removing the handle inside Finish
            // invalidates msg.
            Finish(t, msg->data.result);
        }
        curl_multi_poll(Multi(_multi), nullptr, 0, 1000, nullptr);
    }
    // Shutting down: whatever is still running ends now.
    for (auto* t : active) {
        std::snprintf(t->errorText, sizeof t->errorText, "cancelled");
        Finish(t, CURLE_ABORTED_BY_CALLBACK);
    }
}

std::unique_ptr<HttpTransport> HttpTransport::MakeDefault() { return std::make_unique<CurlTransport>(); }

} // namespace engine
