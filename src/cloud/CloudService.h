#pragma once

#include "cloud/CloudFunctions.h"
#include "cloud/CloudStore.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace cloud {

// How the service serves: worker threads (each open connection holds one while it is kept alive) and how
// long an idle connection is kept.
struct CloudServiceOptions {
    int threads = 64;
    int keepAliveSeconds = 5;
};

// The cloud functions over HTTP: POST /<function name> with a JSON body, answered with JSON. Bodies over
// 64 KB are refused with 413 before they are read in full. One log line per request (when, function,
// status, time taken), never a body.
class CloudService {
  public:
    CloudService(std::unique_ptr<CloudStore> store, CloudServiceOptions options = {});
    ~CloudService();
    CloudService(const CloudService&) = delete;
    CloudService& operator=(const CloudService&) = delete;

    // Binds `host`:`port` (0: any free port) and starts listening, so connections queue from now on;
    // false with `error` set when the address is taken or not usable.
    bool Bind(const std::string& host, int port, std::string& error);
    // The bound port.
    int port() const { return _port; }
    // Answers requests on this thread until Stop.
    void Serve();
    // Bind, then serve on a background thread.
    bool Start(const std::string& host, int port, std::string& error);
    // Stops serving (from any thread) and waits for the background thread, if any.
    void Stop();

    CloudStore& store() { return *_store; }

  private:
    void Route();

    std::unique_ptr<CloudStore> _store;
    CloudFunctions _functions;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    std::atomic<bool> _served{false};
    int _port = 0;
    int _socket = -1;
};

} // namespace cloud
