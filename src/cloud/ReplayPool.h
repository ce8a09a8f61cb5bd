#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace cloud {

// Threads of their own that run replays, so a flood of uploads never takes the request threads' time
// beyond waiting: at most `queue` replays wait their turn; past that, work is refused at once (the
// service answers 503). Stopping lets the work taken finish and drops what still waits.
template <class Result> class ReplayPool {
  public:
    using Work = std::function<Result()>;

    ReplayPool(int threads, int queue);
    ~ReplayPool();
    ReplayPool(const ReplayPool&) = delete;
    ReplayPool& operator=(const ReplayPool&) = delete;

    // The future of `work`'s result, or nothing when the queue is full.
    std::optional<std::future<Result>> Submit(Work work);
    // Replays waiting for a thread now.
    size_t Waiting() const;

  private:
    void Run();

    const size_t _capacity;
    mutable std::mutex _mutex;
    std::condition_variable _ready;
    std::deque<std::packaged_task<Result()>> _queue;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

template <class Result> ReplayPool<Result>::ReplayPool(int threads, int queue) : _capacity(queue > 0 ? queue : 0) {
    for (int i = 0; i < threads; ++i)
        _threads.emplace_back([this] { Run(); });
}

template <class Result> ReplayPool<Result>::~ReplayPool() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _queue.clear();
    }
    _ready.notify_all();
    for (std::thread& t : _threads)
        t.join();
}

template <class Result> std::optional<std::future<Result>> ReplayPool<Result>::Submit(Work work) {
    std::packaged_task<Result()> task(std::move(work));
    std::future<Result> result = task.get_future();
    {
        std::lock_guard lock(_mutex);
        if (_stopping || _queue.size() >= _capacity) return std::nullopt;
        _queue.push_back(std::move(task));
    }
    _ready.notify_one();
    return result;
}

template <class Result> size_t ReplayPool<Result>::Waiting() const {
    std::lock_guard lock(_mutex);
    return _queue.size();
}

template <class Result> void ReplayPool<Result>::Run() {
    for (;;) {
        std::packaged_task<Result()> task;
        {
            std::unique_lock lock(_mutex);
            _ready.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping) return;
            task = std::move(_queue.front());
            _queue.pop_front();
        }
        task();
    }
}

} // namespace cloud
