#include "cloud/ReplayWorkerLoop.h"

#include "cloud/ReplayWire.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <optional>
#include <string>

namespace cloud {

namespace {

// Exactly `n` bytes from `fd`; false at its end or on an error.
bool ReadExactly(int fd, std::string& out, size_t n) {
    out.resize(n);
    for (size_t done = 0; done < n;) {
        const ssize_t got = read(fd, out.data() + done, n - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

bool WriteAll(int fd, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

std::optional<std::string> ReadMessage(int fd) {
    std::string header, body;
    if (!ReadExactly(fd, header, ReplayWire::headerBytes)) return std::nullopt;
    const uint32_t length = ReplayWire::Length(header);
    if (length > ReplayWire::maxMessageBytes || !ReadExactly(fd, body, length)) return std::nullopt;
    return body;
}

} // namespace

int ReplayWorkerLoop::Serve(int fd, RunVerifier& rules) {
    // A replay that brings the worker down leaves no core file behind on the service's computer.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    for (;;) {
        const std::optional<std::string> message = ReadMessage(fd);
        if (!message) return 0; // the service closed its end (or sent what it never sends)
        const std::optional<ReplayRequest> request = ReplayWire::ReadRequest(*message);
        if (!request) return 2;
        // Past its limit and a little more the worker ends itself, watched or not.
        alarm(static_cast<unsigned>(std::ceil(request->limits.maxSeconds)) + 5);
        const ReplayedRun run = rules.Replay(request->record, request->limits);
        alarm(0);
        if (!WriteAll(fd, ReplayWire::Frame(ReplayWire::Answer(run, request->limits.scoreMinutes)))) return 0;
    }
}

} // namespace cloud
