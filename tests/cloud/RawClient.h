#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

// One TCP connection to a loopback service from a chosen loopback address (127.0.0.1 unless told), for
// tests that play slow, idle or greedy clients. Every wait is bounded by the time it is given.
class RawClient {
  public:
    RawClient(int port, const char* from = "127.0.0.1") {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from, &local.sin_addr);
        sockaddr_in remote{};
        remote.sin_family = AF_INET;
        remote.sin_port = htons(static_cast<uint16_t>(port));
        remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(_fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            connect(_fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
            close(_fd);
            _fd = -1;
        }
    }
    ~RawClient() {
        if (_fd >= 0) close(_fd);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return _fd >= 0; }

    bool Send(std::string_view bytes) {
        return _fd >= 0 &&
               send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

    // Reads what arrives within `ms`; true once the service has closed the connection (what it sent
    // before closing is in received()).
    bool ClosedWithin(int ms) {
        while (_fd >= 0) {
            pollfd p{_fd, POLLIN, 0};
            if (poll(&p, 1, ms) <= 0) return false;
            char buffer[4096];
            const ssize_t n = recv(_fd, buffer, sizeof buffer, 0);
            if (n <= 0) return true;
            _received.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }

    // Sends a POST of `body` to /`function` and waits up to `ms` for a whole answer; its status, or -1.
    int Post(const std::string& function, const std::string& body, int ms = 5000) {
        if (!Send("POST /" + function + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                  std::to_string(body.size()) + "\r\n\r\n" + body))
            return -1;
        return Answer(ms);
    }

    // Waits up to `ms` for one whole answer (status line, headers, Content-Length body); its status or -1.
    int Answer(int ms) {
        for (;;) {
            const size_t end = _received.find("\r\n\r\n");
            if (end != std::string::npos) {
                const size_t length = _received.find("Content-Length: ");
                const size_t body =
                    length < end ? std::strtoul(_received.c_str() + length + 16, nullptr, 10) : 0;
                if (_received.size() >= end + 4 + body) {
                    const int status = std::atoi(_received.c_str() + 9);
                    _received.erase(0, end + 4 + body);
                    return status;
                }
            }
            pollfd p{_fd, POLLIN, 0};
            char buffer[4096];
            if (_fd < 0 || poll(&p, 1, ms) <= 0) return -1;
            const ssize_t n = recv(_fd, buffer, sizeof buffer, 0);
            if (n <= 0) return -1;
            _received.append(buffer, static_cast<size_t>(n));
        }
    }

    const std::string& received() const { return _received; }

    // Raises this process's limit of open files as far as allowed; how many it may now open.
    static long RaiseFileLimit() {
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        getrlimit(RLIMIT_NOFILE, &limit);
        return static_cast<long>(limit.rlim_cur);
    }

  private:
    int _fd = -1;
    std::string _received;
};
