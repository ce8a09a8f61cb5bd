/*
 * Sends real requests to a small HTTP server that runs on its own thread inside the test. A worker
 * carries out each request and queues the answer; the callback runs only when the main thread
 * ticks the loop. Tests therefore wait for the worker first and then run a frame, or let
 * RunUntilIdle do both. The mutex guards what the server's handlers share with the test: the
 * recorded content type and the flag that frees stalled requests.
 */
#include "ClosedPort.h"
#include "engine/Http.h"
#include "engine/Loop.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <unistd.h>

using namespace engine;

namespace {

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        Loop::Reset();
        server.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(mutex);
                contentType = req.get_header_value("Content-Type");
            }
            res.set_content(req.body, "application/json");
        });
        server.Post("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("{\"error\":\"no such function\"}", "application/json");
        });
        server.Post("/stall", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            // Holds the answer back until TearDown. The flag is checked before waiting, so a
            // request that arrives after the wake-up passes straight through.
            released.wait(lock, [this] { return release; });
            res.set_content("late", "text/plain");
        });
        server.set_keep_alive_max_count(1);  // no idle connection holds up stop()
        // Binding here and listening on the other thread means the port number is known before any
        // address is built; the system picks a free one.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        listener = std::thread([this] { server.listen_after_bind(); });
        // stop() is lost on a server not yet running; the thread is up within moments.
        while (!server.is_running()) std::this_thread::yield();
    }
    // The order matters. Stalled handlers are freed first, then the client's worker is waited for,
    // and only then is the server stopped and its thread joined; a handler still waiting would
    // hold up the join.
    void TearDown() override {
        {
            // Without the lock the flag could change between a handler's check and its wait, and
            // that handler would miss the wake-up.
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
        EXPECT_TRUE(Http::WaitIdle());
        server.stop();
        listener.join();
        Loop::Reset();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    // Waits for the worker, then runs one frame to deliver what it queued.
    void Deliver() {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(Http::WaitIdle());
        Loop::Tick(1 / 60.f);
    }

    httplib::Server server;
    std::thread listener;
    int port = 0;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::string contentType;
};

TEST_F(HttpTest, PostsJsonAndAnswersOnTheMainThreadDuringAFrame) {
    std::map<std::string, HttpResponse> answers;
    std::thread::id answeredOn;
    for (const char* key : {"a", "b", "c"}) {
        // Ordered, so that "key" stays ahead of "first" in the echoed text; sorted keys would not
        // match the strings compared below.
        ordered_json body;
        body["key"] = key;
        body["first"] = 1;
        // The key is copied into the callback because the loop variable is gone by the time a
        // frame runs it.
        Http::PostJson(Url("/echo"), body, [&, key = std::string(key)](const HttpResponse& r) {
            answers[key] = r;
            answeredOn = std::this_thread::get_id();
        });
    }
    ASSERT_TRUE(Http::WaitIdle());
    EXPECT_TRUE(answers.empty()) << "answers wait for a frame";
    Loop::Tick(1 / 60.f);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    const HttpResponse& a = answers["a"];
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.body, R"({"key":"a","first":1})");
    EXPECT_TRUE(a.error.empty());
    EXPECT_EQ(contentType, "application/json");
    EXPECT_EQ(answers["c"].body, R"({"key":"c","first":1})");
}

TEST_F(HttpTest, FailuresCarryTheirReason) {
    HttpResponse notFound, refused;
    Http::PostJson(Url("/missing"), std::string("{}"), [&](const HttpResponse& r) { notFound = r; });
    Http::PostJson("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/GetTime", std::string("{}"),
                   [&](const HttpResponse& r) { refused = r; });
    Deliver();
    // An answer with an error status counts as a failure but still carries its body, so callers
    // can read the server's explanation.
    EXPECT_FALSE(notFound.ok);
    EXPECT_EQ(notFound.status, 404);
    EXPECT_EQ(notFound.error, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(notFound.body, "{\"error\":\"no such function\"}");
    EXPECT_FALSE(refused.ok);
    // Without a connection there is no HTTP status, so it stays 0, and the refusal is kept apart
    // from a timeout.
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.timedOut);
    EXPECT_FALSE(refused.error.empty());
}

TEST_F(HttpTest, ARequestThatTakesTooLongTimesOut) {
    HttpResponse late;
    bool answered = false;
    // The last argument, 0.1, is the time limit. The server will not answer before TearDown, so
    // only that limit can end the request.
    Http::PostJson(Url("/stall"), std::string("{}"), [&](const HttpResponse& r) {
        late = r;
        answered = true;
    }, 0.1f);
    Deliver();
    ASSERT_TRUE(answered);
    EXPECT_FALSE(late.ok);
    EXPECT_TRUE(late.timedOut);
    EXPECT_FALSE(late.error.empty());
}

TEST_F(HttpTest, RunUntilIdleWaitsForAnswersAndDeliversThem) {
    int answers = 0;
    Http::PostJson(Url("/echo"), std::string("{}"), [&](const HttpResponse& r) {
        answers++;
        // An answer may send the next request; that one is waited for too.
        if (answers == 1) Http::PostJson(Url("/echo"), std::string("[]"), [&](const HttpResponse&) { answers++; });
    });
    EXPECT_TRUE(Loop::RunUntilIdle(1));
    EXPECT_EQ(answers, 2);
}

TEST_F(HttpTest, UnsupportedAddressesFailWithoutSending) {
    std::vector<HttpResponse> answers;
    // One scheme for local files, one text that is no address and one scheme that is not HTTP.
    // Each must still get its answer through a frame, like a request that was sent.
    for (const char* url : {"file:///etc/passwd", "not a url", "gopher://127.0.0.1/"})
        Http::PostJson(url, std::string("{}"), [&](const HttpResponse& r) { answers.push_back(r); });
    Deliver();
    ASSERT_EQ(answers.size(), 3u);
    for (const HttpResponse& r : answers) {
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(r.body.empty());
    }
}

} // namespace
