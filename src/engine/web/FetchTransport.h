#pragma once

#include "engine/HttpTransport.h"

namespace engine {

// HTTP through the browser's fetch (emscripten's fetch API). The browser runs the exchange and calls back
// on the main thread; the page's origin rules apply (the service must allow the page's origin).
class FetchTransport : public HttpTransport {
  public:
    void Send(HttpRequest request, Done done) override;
};

} // namespace engine
