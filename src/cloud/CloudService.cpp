#include "cloud/CloudService.h"

#include "cloud/UnavailableStore.h"
#include "cloud/WebRoutes.h"
#include "engine/Log.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <mutex>

namespace cloud {

namespace {
using Steady = std::chrono::steady_clock;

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

// The function name a path could be ("/GetTime" → "GetTime"), or "" when it is no such path.
std::string FunctionPath(const std::string& path) {
    const bool named =
        path.size() > 1 && path[0] == '/' && std::all_of(path.begin() + 1, path.end(), [](char c) {
            return std::isalpha(static_cast<unsigned char>(c)) || c == '-';
        });
    return named ? path.substr(1) : "";
}

// The function a request named, or "-": a path that is no function is never written to the log as sent.
std::string FunctionOf(const HttpRequest& req) {
    const std::string name = FunctionPath(req.path);
    return req.method == "POST" && CloudFunctions::Knows(name) ? name : "-";
}

void LogRequest(const HttpRequest& req, const HttpAnswer& answer, Steady::time_point started) {
    const double ms = std::chrono::duration<double, std::milli>(Steady::now() - started).count();
    char took[32];
    std::snprintf(took, sizeof took, "%.2f ms", ms);
    engine::Log::Info("cloud " + UtcNow() + " " + FunctionOf(req) + " " + std::to_string(answer.status) +
                      " " + took);
}

// The JSON error text for a status the functions did not answer themselves.
std::string ErrorText(int status) {
    switch (status) {
    case 413:
        return "the body is larger than 128 KB";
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

HttpAnswer Json(CloudAnswer answer) {
    HttpAnswer out;
    out.status = answer.status;
    out.body = std::move(answer.body);
    out.SetHeader("Content-Type", "application/json");
    return out;
}

// Each answer allocates and frees tens of KB; by default the allocator hands freed memory at the top of
// the heap back to the system (and fetches it again) on nearly every request. 64 MB stays with the process.
void KeepHeap() {
    static std::once_flag once;
    std::call_once(once, [] { mallopt(M_TRIM_THRESHOLD, 64 << 20); });
}

HttpAnswer Failure(int status) {
    return Json(CloudFunctions::Error(status, ErrorText(status)));
}
} // namespace

CloudService::CloudService(CloudServiceOptions options)
    : _rules(std::move(options.rules)), _behindProxy(options.behindProxy), _cors(std::move(options.allowedOrigins)),
      _fallback(
          WebRoutes(options.webRoot.empty() ? nullptr : std::make_shared<StaticFiles>(options.webRoot),
                    std::move(options.storeLinks))),
      _server(options.http, [this](const HttpRequest& request) { return Handle(request); }) {
    KeepHeap();
}

CloudService::~CloudService() {
    Stop();
}

void CloudService::SetFallback(HttpHandler fallback) {
    _fallback = std::move(fallback);
}

HttpAnswer CloudService::Handle(const HttpRequest& request) {
    const auto started = Steady::now();
    HttpAnswer answer = request.refusal ? Failure(request.refusal) : Route(request);
    // After every answer, errors too: a page shown an error status can tell the player why.
    _cors.Allow(request, answer);
    LogRequest(request, answer, started);
    return answer;
}

HttpAnswer CloudService::Route(const HttpRequest& request) {
    const std::string name = FunctionPath(request.path);
    if (request.method == "POST" && !name.empty()) {
        if (request.Header("Content-Type").rfind("multipart/form-data", 0) == 0)
            return Json(CloudFunctions::Error(400, "the body is not JSON"));
        return Json(_functions->Call(name, request.body, ClientAddress(request)));
    }
    if (request.method == "OPTIONS" && !name.empty() && !_cors.empty()) {
        if (!CloudFunctions::Knows(name)) return Failure(404);
        HttpAnswer answer;
        _cors.Preflight(request, answer);
        return answer;
    }
    if (request.method != "GET" || !_fallback) return Failure(404);
    HttpAnswer page = _fallback(request);
    // An error without words of its own reads as the functions' errors do.
    if (page.status >= 400 && page.body.empty() && page.file.empty()) return Failure(page.status);
    return page;
}

std::string CloudService::ClientAddress(const HttpRequest& request) const {
    const bool loopback = request.peer == "127.0.0.1" || request.peer == "::1" || request.peer.rfind("::ffff:127.", 0) == 0;
    if (!_behindProxy || !loopback || !request.HasHeader("X-Forwarded-For")) return request.peer;
    const std::string& chain = request.Header("X-Forwarded-For");
    const size_t comma = chain.rfind(',');
    std::string last = comma == std::string::npos ? chain : chain.substr(comma + 1);
    last.erase(0, last.find_first_not_of(' '));
    last.erase(last.find_last_not_of(' ') + 1);
    return last.empty() ? request.peer : last;
}

bool CloudService::Bind(const std::string& host, int port, std::string& error) {
    return _server.Bind(host, port, error);
}

void CloudService::Use(std::unique_ptr<CloudStore> store) {
    _store = store ? std::move(store) : std::make_unique<UnavailableStore>();
    _functions = std::make_unique<CloudFunctions>(*_store, CloudFunctions::SystemTime, _rules);
}

void CloudService::Serve(std::unique_ptr<CloudStore> store) {
    Use(std::move(store));
    _server.Run();
}

bool CloudService::Start(const std::string& host, int port, std::string& error, StoreOpener open) {
    if (!Bind(host, port, error)) return false;
    _thread = std::thread([this, open = std::move(open)] { Serve(open()); });
    return true;
}

bool CloudService::Start(std::unique_ptr<CloudStore> store, const std::string& host, int port,
                         std::string& error) {
    if (!Bind(host, port, error)) return false;
    Use(std::move(store));
    _thread = std::thread([this] { _server.Run(); });
    return true;
}

void CloudService::Stop() {
    _server.Stop();
    if (_thread.joinable()) _thread.join();
}

} // namespace cloud
