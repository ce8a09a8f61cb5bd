#pragma once

#include "cloud/CloudStore.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <shared_mutex>
#include <string>
#include <utility>

namespace cloud {

// Ranking answers already built, per board and hero, so that a ranking asked for again and again is built
// once: an answer is kept until an upload to its board and hero, and at most `maxAge` (uploads through
// another service process on the same store are seen within that). Safe to use from many threads.
class RankingCache {
  public:
    explicit RankingCache(std::chrono::milliseconds maxAge = std::chrono::milliseconds(1000));

    // The kept answer; otherwise nothing, and `version` is what a Keep of a freshly built answer names.
    std::optional<std::string> Find(Board board, int32_t heroId, uint64_t& version) const;
    // Keeps `answer`, unless an upload to that board and hero came after `version` was read.
    void Keep(Board board, int32_t heroId, uint64_t version, std::string answer);
    // An upload to that board and hero: what was kept for them is stale.
    void Forget(Board board, int32_t heroId);

  private:
    // Any hero id may be asked for or uploaded to: past `maxEntries` kept, the cache starts over.
    void StartOverIfFull();

    using Key = std::pair<int, int32_t>;
    struct Entry {
        uint64_t version = 0;
        std::chrono::steady_clock::time_point builtAt;
        std::optional<std::string> answer;
    };
    static constexpr size_t maxEntries = 4096;

    const std::chrono::milliseconds _maxAge;
    mutable std::shared_mutex _mutex;
    std::map<Key, Entry> _entries;
    // Every Forget and start-over takes a new version, so a version read before either never matches after.
    uint64_t _lastVersion = 0;
    uint64_t _startVersion = 0; // of heroes not kept since the last start-over
};

} // namespace cloud
