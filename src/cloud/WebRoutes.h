#pragma once

#include "cloud/HttpExchange.h"
#include "cloud/StaticFiles.h"

#include <memory>

namespace cloud {

// The service's pages as one handler for its HTTP server: every GET is answered by the game's two info
// pages ("/store", "/codes") or, when `files` is given, by the browser build's files; the rest is 404.
HttpHandler WebRoutes(std::shared_ptr<const StaticFiles> files);

} // namespace cloud
