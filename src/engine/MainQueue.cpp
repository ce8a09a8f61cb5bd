#include "engine/MainQueue.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace engine {

namespace {
struct QueueState {
    std::mutex mutex;
    std::vector<MainQueue::Work> work;
};
QueueState& S() {
    static auto* s = new QueueState();  // never destroyed: worker threads may post while the program exits
    return *s;
}
std::atomic<void (*)()> gWake{nullptr};
} // namespace

void MainQueue::Post(Work work) {
    {
        std::lock_guard lock(S().mutex);
        S().work.push_back(std::move(work));
    }
    // Called after the lock is released and the work is queued, so a woken thread already finds
    // it.
    if (auto* wake = gWake.load()) wake();
}

void MainQueue::Drain() {
    std::vector<Work> batch;
    {
        std::lock_guard lock(S().mutex);
        if (S().work.empty()) return;
        batch.swap(S().work);
    }
    for (auto& w : batch) w();
    batch.clear();
    // The list's room goes back for the next posts, unless some came meanwhile.
    std::lock_guard lock(S().mutex);
    if (S().work.empty()) S().work.swap(batch);
}

size_t MainQueue::Pending() {
    std::lock_guard lock(S().mutex);
    return S().work.size();
}

void MainQueue::Clear() {
    std::vector<Work> dropped;
    {
        std::lock_guard lock(S().mutex);
        dropped.swap(S().work);
    }
}

void MainQueue::SetWakeUp(void (*wake)()) {
    gWake.store(wake);
}

} // namespace engine
