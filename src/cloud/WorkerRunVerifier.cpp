/*
 * Lends a fixed pool of workers to the threads that call Replay: each takes one out of _idle, uses
 * it alone and hands it back through GiveBack. _mutex guards the list, not the replay itself, so
 * replays can overlap.
 */
#include "cloud/WorkerRunVerifier.h"

#include <algorithm>

namespace cloud {

WorkerRunVerifier::WorkerRunVerifier(int workers, const ReplayWorkerOptions& options,
                                     const RunVerifier& rules)
    : _heroes(rules.Heroes()), _difficulties(rules.Difficulties()) {
    // At least one worker, since with none Replay would wait forever.
    for (int i = 0; i < std::max(workers, 1); ++i)
        _idle.push_back(std::make_unique<ReplayWorker>(options));
}

bool WorkerRunVerifier::Start(std::string& why) {
    std::lock_guard lock(_mutex);
    return std::all_of(_idle.begin(), _idle.end(), [&why](const auto& worker) { return worker->Start(why); });
}

ReplayedRun WorkerRunVerifier::Replay(std::string_view record, const VerifyLimits& limits) {
    std::unique_ptr<ReplayWorker> worker;
    {
        std::unique_lock lock(_mutex);
        _returned.wait(lock, [this] { return !_idle.empty(); });
        worker = std::move(_idle.back());
        _idle.pop_back();
    }
    try {
        ReplayedRun run = worker->Replay(record, limits);
        GiveBack(std::move(worker));
        return run;
    } catch (...) {
        // A failed replay must return its worker too, or the pool would shrink for good.
        GiveBack(std::move(worker));
        throw;
    }
}

void WorkerRunVerifier::GiveBack(std::unique_ptr<ReplayWorker> worker) {
    {
        std::lock_guard lock(_mutex);
        _idle.push_back(std::move(worker));
    }
    _returned.notify_one();
}

} // namespace cloud
