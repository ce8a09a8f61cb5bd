#include "app/EmbeddedCloud.h"

#include "cloud/CloudService.h"
#include "cloud/OpenStore.h"
#include "core/DeploymentSettings.h"
#include "engine/Log.h"
#include "online/CloudFunctionCaller.h"

#include <cstdlib>

namespace {
// One player: a couple of threads, and a connection closed once answered; the store page lists the
// deployment's store links.
cloud::CloudServiceOptions EmbeddedOptions() {
    cloud::CloudServiceOptions options;
    options.storeLinks = cloud::StoreLinks::Parse(DeploymentSettings::Value("storeLinks"));
    options.http.threads = 2;
    options.http.idle = std::chrono::milliseconds(0);
    return options;
}

bool Refuse(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return false;
}
} // namespace

EmbeddedCloud::EmbeddedCloud() = default;
EmbeddedCloud::~EmbeddedCloud() {
    Stop();
}

// The client takes plain http only for this computer, so an address it accepts with "http://" is loopback.
bool EmbeddedCloud::LoopbackAddress(const std::string& functionUrl, std::string& host, int& port) {
    const std::string scheme = "http://";
    if (functionUrl.rfind(scheme, 0) != 0 || !CloudFunctionCaller::SafeFunctionUrl(functionUrl)) return false;
    const size_t end = functionUrl.find('/', scheme.size());
    std::string authority =
        functionUrl.substr(scheme.size(), end == std::string::npos ? end : end - scheme.size());
    const size_t bracket = authority.rfind(']');
    const size_t colon = authority.rfind(':');
    port = 80;
    if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
        port = std::atoi(authority.c_str() + colon + 1);
        authority.resize(colon);
    }
    if (authority.size() > 2 && authority.front() == '[')
        authority = authority.substr(1, authority.size() - 2);
    host = authority == "localhost" ? "127.0.0.1" : authority;
    return port > 0 && port <= 65535;
}

bool EmbeddedCloud::Start(const std::string& functionUrl, const std::string& storeFile, std::string* why) {
    Stop();
    std::string host;
    int port = 0;
    if (!LoopbackAddress(functionUrl, host, port))
        return Refuse(why, "the cloud address is not on this computer");
    auto service = std::make_unique<cloud::CloudService>(EmbeddedOptions());
    std::string error;
    const bool started = service->Start(host, port, error, [storeFile] {
        std::string reason;
        auto store = cloud::OpenStore(storeFile, reason);
        if (!store) engine::Log::Error("the game's own cloud service cannot open its store: " + reason);
        return store;
    });
    // A taken port most likely means a service is already there; the game then talks to that one.
    if (!started) return Refuse(why, error);
    engine::Log::Info("the game's own cloud service answers on " + host + ":" + std::to_string(port));
    _service = std::move(service);
    return true;
}

void EmbeddedCloud::Stop() {
    if (!_service) return;
    _service->Stop();
    _service.reset();
}

int EmbeddedCloud::Port() const {
    return _service ? _service->port() : 0;
}
