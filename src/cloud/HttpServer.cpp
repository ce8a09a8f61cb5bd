/*
 * Accepts clients on one port and spreads them over one event loop per thread. Bind must succeed
 * before Run, which starts Accept on the first loop, runs that loop on the calling thread and the
 * others on threads of their own, and returns once Stop has stopped them all. Each accepted socket
 * becomes an HttpConnection that keeps itself alive; options, handler, limits and the set of live
 * connections reach it through HttpServerShared.
 */
#include "cloud/HttpServer.h"

#include "cloud/HttpConnection.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <thread>
#include <vector>

namespace cloud {

namespace net = boost::asio;
using boost::system::error_code;
using net::ip::tcp;

// One event loop per thread, each running its connections from the accept to the close: a connection's
// steps never pass between threads, and no loop locks against another.
struct HttpServer::Io {
    explicit Io(int threads) : loops(Loops(threads)) {}
    static std::vector<std::unique_ptr<net::io_context>> Loops(int threads) {
        std::vector<std::unique_ptr<net::io_context>> loops;
        // At least one loop is made, since front() and the remainder in Next need one; the 1 tells
        // Asio that a single thread runs each.
        for (int i = 0; i < std::max(1, threads); ++i)
            loops.push_back(std::make_unique<net::io_context>(1));
        return loops;
    }
    // Takes the loops in turn: with three, 0, 1, 2, 0. The counter needs no lock because only
    // Accept uses it, on the first loop.
    net::io_context& Next() { return *loops[next++ % loops.size()]; }

    // Declared before the acceptor and the timer, which are built on the first loop and must be
    // destroyed before it.
    std::vector<std::unique_ptr<net::io_context>> loops;
    size_t next = 0;
    tcp::acceptor acceptor{*loops.front()};
    net::steady_timer retry{*loops.front()};
    std::shared_ptr<HttpServerShared> shared;
};

namespace {
// What a refused connection reads before it is closed.
const char refusedAnswer[] =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
} // namespace

HttpServer::HttpServer(HttpServerOptions options, HttpHandler handler)
    : _io(std::make_unique<Io>(options.threads)) {
    _io->shared = std::shared_ptr<HttpServerShared>(new HttpServerShared{
        options, std::move(handler), {options.connectionsPerAddress, options.connections}, {}, {}});
}

HttpServer::~HttpServer() {
    Stop();
}

bool HttpServer::Bind(const std::string& host, int port, std::string& error) {
    error_code ec;
    tcp::resolver resolver(*_io->loops.front());
    const auto found = resolver.resolve(host, std::to_string(port), tcp::resolver::numeric_service, ec);
    auto& acceptor = _io->acceptor;
    for (auto it = found.begin(); !ec && it != found.end(); ++it) {
        acceptor.close(ec);
        acceptor.open(it->endpoint().protocol(), ec);
        // Lets a restarted server bind while old connections on the port linger in TIME_WAIT; it
        // has no such effect when set after bind.
        if (!ec) acceptor.set_option(net::socket_base::reuse_address(true), ec);
        if (!ec) acceptor.bind(it->endpoint(), ec);
        if (!ec) acceptor.listen(net::socket_base::max_listen_connections, ec);
        if (!ec) break;
    }
    if (ec || found.empty() || !acceptor.is_open()) {
        acceptor.close(ec);
        error = "cannot listen on " + host + ":" + std::to_string(port) +
                " (taken, or not an address of this machine)";
        return false;
    }
    // Asks the socket, because for port 0 the system chose the number.
    _port = acceptor.local_endpoint().port();
    return true;
}

void HttpServer::Accept() {
    _io->acceptor.async_accept(_io->Next(), [this](error_code ec, tcp::socket socket) {
        // A closed acceptor ends the chain: no further accept is started.
        if (ec == net::error::operation_aborted || !_io->acceptor.is_open()) return;
        if (ec) {
            // Out of descriptors or the like: try again shortly rather than spin.
            _io->retry.expires_after(std::chrono::milliseconds(20));
            _io->retry.async_wait([this](error_code) { Accept(); });
            return;
        }
        // The next accept is started first, so the early returns below cannot end the accepting.
        Accept();
        error_code failed;
        const auto remote = socket.remote_endpoint(failed);
        if (failed) return;
        std::string peer = remote.address().to_string();
        if (!_io->shared->limits.Admit(peer)) {
            // Non-blocking, so that a refused client cannot hold up the loop that accepts all the
            // others.
            socket.non_blocking(true, failed);
            socket.write_some(net::buffer(refusedAnswer, sizeof refusedAnswer - 1), failed);
            socket.close(failed);
            return;
        }
        // Small answers go out at once instead of waiting to be joined with later data.
        socket.set_option(tcp::no_delay(true), failed);
        // From here the connection owns the place Admit counted and gives it back in its
        // destructor.
        std::make_shared<HttpConnection>(std::move(socket), _io->shared, std::move(peer))->Start();
    });
}

void HttpServer::Run() {
    if (!_io->acceptor.is_open()) return;
    net::post(*_io->loops.front(), [this] { Accept(); });
    std::vector<std::thread> others;
    for (size_t i = 1; i < _io->loops.size(); ++i)
        others.emplace_back([loop = _io->loops[i].get()] {
            // Kept running while it has no connection yet.
            auto work = net::make_work_guard(*loop);
            loop->run();
        });
    // Needs no work guard, as the pending accept or retry keeps it running. After an earlier Stop
    // it returns at once, because a stopped io_context stays stopped.
    _io->loops.front()->run();
    for (std::thread& t : others)
        t.join();
    // No thread runs now: the connections left are closed here (their pending operations are dropped with
    // the server), so no client waits on one that will never answer.
    error_code ignored;
    _io->acceptor.close(ignored);
    // With the loops stopped no callback runs, so no connection leaves the set during the walk.
    std::lock_guard lock(_io->shared->liveMutex);
    for (HttpConnection* connection : _io->shared->live)
        connection->Drop();
}

void HttpServer::Stop() {
    // Stop may come from any thread, but acceptor and timer belong to the first loop, so they are
    // closed there.
    net::post(*_io->loops.front(), [this] {
        error_code ignored;
        _io->acceptor.close(ignored);
        _io->retry.cancel();
    });
    _io->shared->limits.Stop(_io->shared->options.stopGrace);
    // The loops stop only after the grace, since they are what sends the answers still under way.
    for (const auto& loop : _io->loops)
        loop->stop();
}

int HttpServer::connections() const {
    return _io->shared->limits.open();
}

} // namespace cloud
