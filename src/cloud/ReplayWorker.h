#pragma once

#include "cloud/RunVerifier.h"

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cloud {

// How the service starts and watches its replay workers. `command` is the worker's program and arguments
// (started directly, never through a shell); the worker reads its requests from file descriptor 3 and
// answers there. `clock` is monotonic milliseconds (a test moves it by hand; the wait for an answer looks
// at it every `pollMs` at most). A replay may take its limits' seconds and `graceMs` more before the worker
// is killed.
struct ReplayWorkerOptions {
    std::vector<std::string> command;
    std::function<int64_t()> clock;
    int pollMs = 1000;
    int64_t graceMs = 2000;
};

// One replay worker process, started when first needed. A replay whose worker stops (a crash), answers what
// is no answer, or overruns its time is refused; the worker is then killed and the next replay starts a
// fresh one. Not for two threads at once.
class ReplayWorker {
  public:
    explicit ReplayWorker(ReplayWorkerOptions options);
    ~ReplayWorker();
    ReplayWorker(const ReplayWorker&) = delete;
    ReplayWorker& operator=(const ReplayWorker&) = delete;

    ReplayedRun Replay(std::string_view record, const VerifyLimits& limits);
    // Starts the worker now, when none runs; false with the reason when it cannot be started.
    bool Start(std::string& why);
    // The worker's process id, 0 while none runs.
    pid_t Pid() const { return _pid; }

  private:
    // Kills the worker (one that had ended stays as it ended) and says how it ended.
    std::string Stop();
    int64_t Now() const;
    bool Send(std::string_view bytes, int64_t deadline);
    // The answer's body; nothing on a stop, a broken message or the deadline (`late` says which).
    std::optional<std::string> Receive(int64_t deadline, bool& late);
    // Waits until the worker's end is ready to read or write, or the clock passes the deadline.
    bool Wait(short events, int64_t deadline);
    ReplayedRun Refuse(std::string why);

    const ReplayWorkerOptions _options;
    pid_t _pid = 0;
    int _fd = -1;
};

} // namespace cloud
