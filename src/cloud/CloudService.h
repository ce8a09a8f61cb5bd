#pragma once

#include "cloud/CloudFunctions.h"
#include "cloud/CloudStore.h"
#include "cloud/CorsPolicy.h"
#include "cloud/HttpExchange.h"
#include "cloud/HttpServer.h"
#include "cloud/StoreLinks.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace cloud {

// Opens the store on the service's own thread; nullptr when it cannot (the service then answers 500).
using StoreOpener = std::function<std::unique_ptr<CloudStore>()>;

// How the service serves: the HTTP server's threads, deadlines and connection caps, and the web pages of
// other origins that may call it (none by default).
struct CloudServiceOptions {
    HttpServerOptions http;
    std::vector<std::string> allowedOrigins;
    // The browser build's folder served at "/" beside the functions ("": only the two info pages).
    std::string webRoot;
    // Where the game is found, listed by the "More games" page.
    std::vector<StoreLink> storeLinks;
    // Start tokens, verified runs, upload limits and the daily challenge (none by default).
    CloudRules rules;
    // Behind a proxy on this computer, a request's client is the last address of its X-Forwarded-For (the
    // one the proxy added; any before it the client may have made up). Only loopback peers are believed.
    bool behindProxy = false;
};

// The cloud functions over HTTP: POST /<function name> with a JSON body, answered with JSON. Bodies over
// 128 KB are refused with 413 before they are read in full. One log line per request (when, function,
// status, time taken), never a body. With allowed origins, a browser preflight (OPTIONS /<function>) is
// answered and every answer to an allowed origin carries its CORS headers. A GET is a page: the game's
// info pages, and with a web root the browser build's files. SetFallback replaces what answers pages.
class CloudService {
  public:
    explicit CloudService(CloudServiceOptions options = {});
    ~CloudService();
    CloudService(const CloudService&) = delete;
    CloudService& operator=(const CloudService&) = delete;

    // Answers every GET (set before serving begins).
    void SetFallback(HttpHandler fallback);

    // Binds `host`:`port` (0: any free port) and starts listening, so connections queue from now on;
    // false with `error` set when the address is taken or not usable.
    bool Bind(const std::string& host, int port, std::string& error);
    // The bound port.
    int port() const { return _server.port(); }
    // Answers requests on this thread from `store` until Stop (after Bind).
    void Serve(std::unique_ptr<CloudStore> store);
    // Bind, then serve on a background thread, which first opens the store with `open`: a slow disk or
    // database never holds up the caller, and requests sent meanwhile wait in the queue.
    bool Start(const std::string& host, int port, std::string& error, StoreOpener open);
    // The same with a store already open.
    bool Start(std::unique_ptr<CloudStore> store, const std::string& host, int port, std::string& error);
    // Stops serving (from any thread): answers being made are sent, every connection is dropped, and the
    // background thread, if any, is waited for.
    void Stop();

    // The store served (valid once Start with a store returned, or serving has begun).
    CloudStore& store() { return *_store; }
    // Connections open now.
    int connections() const { return _server.connections(); }

  private:
    HttpAnswer Handle(const HttpRequest& request);
    HttpAnswer Route(const HttpRequest& request);
    // Serves `store` (or, when it is nullptr, a stand-in that fails every operation).
    void Use(std::unique_ptr<CloudStore> store);

    // The address a request's uploads are counted under.
    std::string ClientAddress(const HttpRequest& request) const;

    CloudRules _rules;
    bool _behindProxy;
    std::unique_ptr<CloudStore> _store;
    std::unique_ptr<CloudFunctions> _functions;
    CorsPolicy _cors;
    HttpHandler _fallback;
    HttpServer _server;
    std::thread _thread;
};

} // namespace cloud
