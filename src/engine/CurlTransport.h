#pragma once

#include "engine/HttpTransport.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {

// libcurl on one worker thread, all transfers at once through a multi handle.
class CurlTransport : public HttpTransport {
public:
    CurlTransport();
    // Stops the worker; transfers still running end with the error "cancelled".
    ~CurlTransport() override;
    void Send(HttpRequest request, Done done) override;

private:
    struct Transfer;
    void Run();
    void Start(Transfer* t);
    void Finish(Transfer* t, int code);

    std::mutex _mutex;
    std::deque<Transfer*> _incoming;
    bool _stop = false;
    void* _multi = nullptr;
    std::thread _worker;
};

} // namespace engine
