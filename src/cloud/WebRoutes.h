#pragma once

#include "cloud/HttpExchange.h"
#include "cloud/StaticFiles.h"
#include "cloud/StoreLinks.h"

#include <memory>
#include <vector>

namespace cloud {

// The service's pages as one handler for its HTTP server: every GET is answered by the game's two info
// pages ("/store" with `links`, "/codes") or, when `files` is given, by the browser build's files; the
// rest is 404. Links relative to the page name the browser build, so they are listed only beside its files.
HttpHandler WebRoutes(std::shared_ptr<const StaticFiles> files, std::vector<StoreLink> links = {});

} // namespace cloud
