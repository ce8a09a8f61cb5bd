#pragma once

#include "cloud/HttpExchange.h"
#include "cloud/HttpServerOptions.h"

#include <memory>
#include <string>

namespace cloud {

// An event-driven HTTP/1.1 server: connections wait on the system's readiness queue, not on threads, so
// slow, idle or greedy clients cannot take the service from others. It enforces the options' deadlines
// and connection caps and hands each whole request to one handler.
class HttpServer {
  public:
    HttpServer(HttpServerOptions options, HttpHandler handler);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds `host`:`port` (0: any free port) and listens, so connections queue from now on; false with
    // `error` set when the address is taken or not usable.
    bool Bind(const std::string& host, int port, std::string& error);
    int port() const { return _port; }
    // Serves on this thread and the options' other threads until Stop (after Bind).
    void Run();
    // From any thread, also before Run: takes no more connections, lets answers being made be sent
    // (within the options' grace) and drops every connection; Run then returns.
    void Stop();
    // Connections open now.
    int connections() const;

  private:
    struct Io;
    void Accept();

    std::unique_ptr<Io> _io;
    int _port = 0;
};

} // namespace cloud
