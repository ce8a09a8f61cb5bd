#pragma once

#include "cloud/StaticFiles.h"

#include <memory>

namespace httplib {
class Server;
} // namespace httplib

namespace cloud {

// Plugs the pages into the service's HTTP server: every GET is answered by the game's two info pages
// ("/store", "/codes") or, when `files` is given, by the browser build's files; the rest is 404.
void AddWebRoutes(httplib::Server& server, std::shared_ptr<const StaticFiles> files);

} // namespace cloud
