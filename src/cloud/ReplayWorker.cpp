#include "cloud/ReplayWorker.h"

#include "cloud/ReplayWire.h"
#include "cloud/ServerSecret.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

extern char** environ;

namespace cloud {

namespace {

constexpr int workerFd = 3;

int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The service's environment without its secret: a worker signs nothing.
std::vector<std::string> WorkerEnvironment() {
    const std::string secret = std::string(ServerSecret::variable) + "=";
    std::vector<std::string> out;
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, secret.c_str(), secret.size()) != 0) out.emplace_back(*e);
    return out;
}

std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> out;
    for (std::string& w : words)
        out.push_back(w.data());
    out.push_back(nullptr);
    return out;
}

std::string HowItEnded(int status) {
    if (WIFSIGNALED(status)) return "stopped by signal " + std::to_string(WTERMSIG(status));
    if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
    return "stopped";
}

// The spawn's settings: the worker in a process group of its own (a terminal's Ctrl-C reaches the service
// alone, which stops its workers itself), no signal blocked or ignored.
struct SpawnAttributes {
    posix_spawnattr_t attr{};
    SpawnAttributes() {
        posix_spawnattr_init(&attr);
        sigset_t none, defaults;
        sigemptyset(&none);
        sigemptyset(&defaults);
        for (int s : {SIGINT, SIGTERM, SIGPIPE, SIGALRM, SIGHUP})
            sigaddset(&defaults, s);
        posix_spawnattr_setsigmask(&attr, &none);
        posix_spawnattr_setsigdefault(&attr, &defaults);
        posix_spawnattr_setpgroup(&attr, 0);
        posix_spawnattr_setflags(&attr,
                                 POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attr); }
};

// The worker's descriptors: its end of the socket as 3, nothing to read on 0, its output to the service's
// error stream, and none of the service's other files (its sockets, its store).
struct SpawnFiles {
    posix_spawn_file_actions_t actions{};
    explicit SpawnFiles(int end) {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, end, workerFd);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, 2, 1);
        posix_spawn_file_actions_addclosefrom_np(&actions, workerFd + 1);
    }
    ~SpawnFiles() { posix_spawn_file_actions_destroy(&actions); }
};

} // namespace

ReplayWorker::ReplayWorker(ReplayWorkerOptions options) : _options(std::move(options)) {}

ReplayWorker::~ReplayWorker() {
    Stop();
}

ReplayedRun ReplayWorker::Refuse(std::string why) {
    ReplayedRun run;
    run.error = std::move(why);
    return run;
}

bool ReplayWorker::Start(std::string& why) {
    if (_pid > 0) return true;
    if (_options.command.empty()) {
        why = "no replay worker is set";
        return false;
    }
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        why = std::string("no socket for a replay worker: ") + std::strerror(errno);
        return false;
    }
    // Its end must not already be 3, where dup2 would leave it closed on exec.
    if (ends[1] == workerFd) {
        const int moved = fcntl(ends[1], F_DUPFD_CLOEXEC, workerFd + 1);
        close(ends[1]);
        ends[1] = moved;
    }
    std::vector<std::string> args = _options.command, env = WorkerEnvironment();
    std::vector<char*> argv = Pointers(args), envp = Pointers(env);
    const SpawnAttributes attributes;
    const SpawnFiles files(ends[1]);
    pid_t pid = 0;
    const int failed =
        ends[1] < 0 ? errno
                    : posix_spawn(&pid, argv[0], &files.actions, &attributes.attr, argv.data(), envp.data());
    if (ends[1] >= 0) close(ends[1]);
    if (failed != 0) {
        close(ends[0]);
        why = "the replay worker " + _options.command.front() +
              " could not be started: " + std::strerror(failed);
        return false;
    }
    fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    _fd = ends[0];
    _pid = pid;
    return true;
}

std::string ReplayWorker::Stop() {
    if (_fd >= 0) close(_fd);
    _fd = -1;
    if (_pid <= 0) return "";
    // A worker that had already ended keeps its own status: the kill does not change it.
    kill(_pid, SIGKILL);
    int status = 0;
    while (waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
    }
    _pid = 0;
    return HowItEnded(status);
}

int64_t ReplayWorker::Now() const {
    return _options.clock ? _options.clock() : SteadyMs();
}

bool ReplayWorker::Wait(short events, int64_t deadline) {
    for (;;) {
        const int64_t left = deadline - Now();
        if (left <= 0) return false;
        pollfd p{_fd, events, 0};
        const int ready = poll(&p, 1, static_cast<int>(std::min<int64_t>(left, _options.pollMs)));
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}

bool ReplayWorker::Send(std::string_view bytes, int64_t deadline) {
    while (!bytes.empty()) {
        const ssize_t n = send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n > 0) {
            bytes.remove_prefix(static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!Wait(POLLOUT, deadline)) return false;
        } else {
            return false;
        }
    }
    return true;
}

std::optional<std::string> ReplayWorker::Receive(int64_t deadline, bool& late) {
    std::string message;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = read(_fd, buffer, sizeof buffer);
        if (n == 0) return std::nullopt; // the worker stopped
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return std::nullopt;
        if (n < 0) {
            if (!Wait(POLLIN, deadline)) {
                late = true;
                return std::nullopt;
            }
            continue;
        }
        message.append(buffer, static_cast<size_t>(n));
        if (message.size() < ReplayWire::headerBytes) continue;
        const uint32_t length = ReplayWire::Length(message);
        const size_t whole = ReplayWire::headerBytes + length;
        // One answer to one request: a longer message, or more than it, is no answer.
        if (length > ReplayWire::maxMessageBytes || message.size() > whole) return std::string();
        if (message.size() == whole) return message.substr(ReplayWire::headerBytes);
    }
}

ReplayedRun ReplayWorker::Replay(std::string_view record, const VerifyLimits& limits) {
    std::string why;
    // A worker that ended while it waited (killed from outside) is replaced before it is given a record.
    int status = 0;
    if (_pid > 0 && waitpid(_pid, &status, WNOHANG) == _pid) {
        _pid = 0;
        Stop();
    }
    if (_pid <= 0 && !Start(why)) return Refuse(why);
    const int64_t deadline = Now() + std::llround(limits.maxSeconds * 1000) + _options.graceMs;
    bool late = false;
    std::optional<std::string> body;
    if (Send(ReplayWire::Frame(ReplayWire::Request(record, limits)), deadline))
        body = Receive(deadline, late);
    else
        late = Now() >= deadline;
    std::optional<ReplayedRun> run = body ? ReplayWire::ReadAnswer(*body, limits) : std::nullopt;
    if (run) return *run;
    // Whatever went wrong, this worker is done with: the next replay starts a fresh one.
    const std::string ended = Stop();
    if (late) return Refuse("the replay ran longer than its time limit; its worker was stopped");
    if (body) return Refuse("the replay's worker answered what is no answer; it was stopped");
    return Refuse("the replay's worker " + ended + " during the replay");
}

} // namespace cloud
