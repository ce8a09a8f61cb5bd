/*
 * Guards built answers with versions: a caller that misses in `Find` builds the answer and hands
 * the version it got to `Keep`, which drops the answer if `Forget` or a start-over changed that
 * version meanwhile.
 */
#include "cloud/RankingCache.h"

#include <mutex>

namespace cloud {

RankingCache::RankingCache(std::chrono::milliseconds maxAge) : _maxAge(maxAge) {}

std::optional<std::string> RankingCache::Find(Board board, int32_t heroId, uint64_t& version) const {
    std::shared_lock lock(_mutex);
    const auto it = _entries.find({static_cast<int>(board), heroId});
    if (it == _entries.end()) {
        version = _startVersion;
        return std::nullopt;
    }
    version = it->second.version;
    if (!it->second.answer || std::chrono::steady_clock::now() - it->second.builtAt > _maxAge)
        return std::nullopt;
    return it->second.answer;
}

void RankingCache::Keep(Board board, int32_t heroId, uint64_t version, std::string answer) {
    std::lock_guard lock(_mutex);
    StartOverIfFull();
    Entry& entry =
        _entries.try_emplace({static_cast<int>(board), heroId}, Entry{_startVersion, {}, {}}).first->second;
    // If `Find` gave version 0 and `Forget` then set 1, this answer may predate the upload and is
    // dropped.
    if (entry.version != version) return;
    entry.builtAt = std::chrono::steady_clock::now();
    entry.answer = std::move(answer);
}

void RankingCache::Forget(Board board, int32_t heroId) {
    std::lock_guard lock(_mutex);
    StartOverIfFull();
    Entry& entry = _entries[{static_cast<int>(board), heroId}];
    entry.version = ++_lastVersion;
    entry.answer.reset();
}

void RankingCache::StartOverIfFull() {
    if (_entries.size() < maxEntries) return;
    _entries.clear();
    // Versions read before the clear must not match entries made after it.
    _startVersion = ++_lastVersion;
}

} // namespace cloud
