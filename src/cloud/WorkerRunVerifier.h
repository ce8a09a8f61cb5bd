#pragma once

#include "cloud/ReplayWorker.h"
#include "cloud/RunVerifier.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace cloud {

// Replays runs side by side, each in a worker process of its own (see ReplayWorker): a replay takes an idle
// worker, waiting for one when all are busy, so `workers` replays run at once on as many cores. A crash or
// a hang in one record's replay costs that upload and that worker, never the service. The heroes and
// difficulties of the daily challenge are the rules' own (`rules`, read in the service's process).
class WorkerRunVerifier : public RunVerifier {
  public:
    WorkerRunVerifier(int workers, const ReplayWorkerOptions& options, const RunVerifier& rules);

    // Starts every worker now (else each starts at its first replay); false with the reason when one cannot
    // be.
    bool Start(std::string& why);
    ReplayedRun Replay(std::string_view record, const VerifyLimits& limits) override;
    int Heroes() const override { return _heroes; }
    int Difficulties() const override { return _difficulties; }

  private:
    void GiveBack(std::unique_ptr<ReplayWorker> worker);

    const int _heroes;
    const int _difficulties;
    std::mutex _mutex;
    std::condition_variable _returned;
    std::vector<std::unique_ptr<ReplayWorker>> _idle;
};

} // namespace cloud
