#include "cloud/CloudService.h"

#include "cloud/UnavailableStore.h"
#include "cloud/WebRoutes.h"
#include "engine/Log.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <sys/socket.h>

namespace cloud {

namespace {
using Steady = std::chrono::steady_clock;

// When the request on this worker thread began to be served (set before routing, read by the logger).
thread_local Steady::time_point t_started;
thread_local bool t_timed = false;
// Set when a body was refused unread: what the connection sends next is the rest of that body, not a request.
thread_local bool t_leftover = false;

std::string UtcNow() {
    const int64_t ms = CloudFunctions::SystemTime();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms % 1000));
    return text;
}

// The function a request named, or "-": a path that is no function is never written to the log as sent.
std::string FunctionOf(const httplib::Request& req) {
    const std::string name = req.path.size() > 1 ? req.path.substr(1) : "";
    return req.method == "POST" && CloudFunctions::Knows(name) ? name : "-";
}

void LogRequest(const httplib::Request& req, const httplib::Response& res) {
    const bool leftover = t_leftover && !t_timed;
    t_leftover = false;
    if (leftover) return;
    char took[32] = "-";
    if (t_timed) {
        const double ms = std::chrono::duration<double, std::milli>(Steady::now() - t_started).count();
        std::snprintf(took, sizeof took, "%.2f ms", ms);
    }
    t_timed = false;
    engine::Log::Info("cloud " + UtcNow() + " " + FunctionOf(req) + " " + std::to_string(res.status) + " " +
                      took);
}

// The JSON error text for a status the functions did not answer themselves.
std::string ErrorText(int status) {
    switch (status) {
    case 413:
        return "the body is larger than 64 KB";
    case 404:
        return "no such function";
    case 400:
        return "the request is not well formed";
    case 500:
        return "the service failed";
    default:
        return "the request was refused";
    }
}
} // namespace

CloudService::CloudService(CloudServiceOptions options)
    : _server(std::make_unique<httplib::Server>()), _cors(std::move(options.allowedOrigins)) {
    const size_t threads = static_cast<size_t>(std::max(1, options.threads));
    _server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    _server->set_keep_alive_timeout(options.keepAliveSeconds);
    // The library closes a kept-alive connection after 5 requests by default; a busy client then pays a new
    // connection every fifth request.
    _server->set_keep_alive_max_count(1000);
    _server->set_payload_max_length(CloudFunctions::maxBodyBytes);
    _server->set_tcp_nodelay(true);
    // The library listens with a backlog of 5, which drops a burst of new connections for a second; the
    // socket is remembered here and given a deep queue once bound.
    _server->set_socket_options([this](int socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        _socket = socket;
    });
    Route();
    AddWebRoutes(*_server, options.webRoot.empty() ? nullptr : std::make_shared<StaticFiles>(options.webRoot));
}

CloudService::~CloudService() {
    Stop();
}

void CloudService::Route() {
    _server->set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        t_started = Steady::now();
        t_timed = true;
        t_leftover = false;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // The body is read here, piece by piece, and reading stops past 64 KB: a chunked or compressed body
    // (which the library would otherwise unpack in full, however large) never costs more than that.
    _server->Post(R"(/([A-Za-z-]+))", [this](const httplib::Request& req, httplib::Response& res,
                                             const httplib::ContentReader& read) {
        const CloudAnswer answer = Answer(req, res, read);
        res.status = answer.status;
        res.set_content(answer.body, "application/json");
    });
    _server->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        res.set_content(CloudFunctions::Error(res.status, ErrorText(res.status)).body, "application/json");
    });
    _server->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        engine::Log::Error("cloud: a request failed inside the service");
        res.status = 500;
        res.set_content(CloudFunctions::Error(500, ErrorText(500)).body, "application/json");
    });
    _server->set_logger(LogRequest);
    RouteCors();
}

void CloudService::RouteCors() {
    if (_cors.empty()) return;
    _server->Options(R"(/([A-Za-z-]+))", [this](const httplib::Request& req, httplib::Response& res) {
        if (CloudFunctions::Knows(req.matches[1].str()))
            _cors.Preflight(req, res);
        else
            res.status = 404;
    });
    // After every answer, errors too: a page shown an error status can tell the player why.
    _server->set_post_routing_handler(
        [this](const httplib::Request& req, httplib::Response& res) { _cors.Allow(req, res); });
}

CloudAnswer CloudService::Answer(const httplib::Request& req, httplib::Response& res,
                                 const httplib::ContentReader& read) {
    if (req.is_multipart_form_data()) return CloudFunctions::Error(400, "the body is not JSON");
    std::string body;
    bool tooLarge = false;
    const bool complete = read([&](const char* data, size_t length) {
        tooLarge = body.size() + length > CloudFunctions::maxBodyBytes;
        if (!tooLarge) body.append(data, length);
        return !tooLarge;
    });
    if (complete) return _functions->Call(req.matches[1].str(), body);
    // What is left of the body is not read: the connection cannot carry another request.
    res.set_header("Connection", "close");
    t_leftover = true;
    if (tooLarge || res.status == 413) return CloudFunctions::Error(413, ErrorText(413));
    return CloudFunctions::Error(400, "the body could not be read");
}

bool CloudService::Bind(const std::string& host, int port, std::string& error) {
    if (port == 0) {
        _port = _server->bind_to_any_port(host);
    } else if (_server->bind_to_port(host, port)) {
        _port = port;
    } else {
        _port = -1;
    }
    if (_port > 0) ::listen(_socket, SOMAXCONN);
    if (_port <= 0) {
        error = "cannot listen on " + host + ":" + std::to_string(port) +
                " (taken, or not an address of this machine)";
        _port = 0;
        return false;
    }
    return true;
}

void CloudService::Use(std::unique_ptr<CloudStore> store) {
    _store = store ? std::move(store) : std::make_unique<UnavailableStore>();
    _functions = std::make_unique<CloudFunctions>(*_store);
}

void CloudService::Serve(std::unique_ptr<CloudStore> store) {
    Use(std::move(store));
    _server->listen_after_bind();
}

bool CloudService::Start(const std::string& host, int port, std::string& error, StoreOpener open) {
    if (!Bind(host, port, error)) return false;
    _thread = std::thread([this, open = std::move(open)] {
        Serve(open());
        _served = true;
    });
    return true;
}

bool CloudService::Start(std::unique_ptr<CloudStore> store, const std::string& host, int port,
                         std::string& error) {
    if (!Bind(host, port, error)) return false;
    Use(std::move(store));
    _thread = std::thread([this] {
        _server->listen_after_bind();
        _served = true;
    });
    return true;
}

void CloudService::Stop() {
    // stop() before the listener has entered its loop would be lost; it enters within moments of Start.
    if (_thread.joinable())
        while (!_server->is_running() && !_served)
            std::this_thread::yield();
    _server->stop();
    if (_thread.joinable()) _thread.join();
}

} // namespace cloud
