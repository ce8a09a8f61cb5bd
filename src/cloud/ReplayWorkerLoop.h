#pragma once

#include "cloud/RunVerifier.h"

namespace cloud {

// The worker's side of the replays (see ReplayWorker): reads one request at a time from `fd`, replays it
// with `rules` and answers on `fd`, until the service closes its end. A worker trusts nothing it reads: a
// message that is too long or of the wrong shape ends it. Each replay is also bounded by an alarm of its
// own, so a worker the service no longer watches never plays on. Returns the process's exit status.
class ReplayWorkerLoop {
  public:
    static int Serve(int fd, RunVerifier& rules);
};

} // namespace cloud
