#pragma once

#include "engine/HttpTransport.h"

#include <mutex>
#include <string>
#include <vector>

// Keeps every request sent and answers it when the test says so (on the test's own thread).
class FakeTransport : public engine::HttpTransport {
  public:
    struct Sent {
        engine::HttpRequest request;
        Done done;
    };

    void Send(engine::HttpRequest request, Done done) override {
        std::lock_guard lock(_mutex);
        sent.push_back({std::move(request), std::move(done)});
    }

    // Answers request `i` with an HTTP status and body (ok when below 400, as libcurl's transport says).
    void Answer(size_t i, long status, std::string body) {
        engine::HttpResponse r;
        r.status = status;
        r.ok = status < 400;
        if (!r.ok) r.error = "HTTP/1.1 " + std::to_string(status) + " Internal Server Error";
        r.body = std::move(body);
        Finish(i, std::move(r));
    }
    // Fails request `i` as a transport would, with no answer.
    void Fail(size_t i, std::string error) {
        engine::HttpResponse r;
        r.error = std::move(error);
        Finish(i, std::move(r));
    }
    // Ends whatever is still waiting (so the Http layer can let go of this transport).
    void FailAll() {
        for (size_t i = 0; i < sent.size(); ++i)
            if (sent[i].done) Fail(i, "cancelled");
    }

    std::vector<Sent> sent;

  private:
    void Finish(size_t i, engine::HttpResponse r) {
        Done done = std::move(sent.at(i).done);
        sent.at(i).done = nullptr;
        if (done) done(std::move(r));
    }
    std::mutex _mutex;
};
