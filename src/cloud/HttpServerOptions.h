#pragma once

#include <chrono>
#include <cstddef>

namespace cloud {

// How the HTTP server holds up against slow, idle and greedy clients. Connections cost no thread while
// they wait: the threads only run the answers.
struct HttpServerOptions {
    // Threads that read, answer and write; each answer runs on one of them until it returns.
    int threads = 64;
    // How long a connection may wait, idle, for its next request (0: one request per connection).
    std::chrono::milliseconds idle{5000};
    // How long one whole request may take to arrive (headers and body together, however the bytes are
    // spread), and how long its answer may take to be taken by the client.
    std::chrono::milliseconds request{10000};
    // Open connections allowed from one client address and in all; more are refused at once with 503.
    int connectionsPerAddress = 512;
    int connections = 4096;
    // Larger bodies are refused with 413 before they are read (and a compressed one as it unpacks).
    size_t maxBodyBytes = 128 * 1024;
    // At a stop, how long answers already being made may take to be sent; then every connection is dropped.
    std::chrono::milliseconds stopGrace{1000};
};

} // namespace cloud
