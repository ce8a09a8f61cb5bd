/*
 * Counts uploads per address in fixed windows of nowMs / 60000: 59999 falls in window 0 and 60000
 * in window 1, where the count starts again.
 */
#include "cloud/UploadLimiter.h"

namespace cloud {

bool UploadLimiter::Admit(const std::string& address, int64_t nowMs) {
    if (_perMinute <= 0) return true;
    const int64_t minute = nowMs / 60000;
    std::lock_guard lock(_mutex);
    if (_counts.size() >= maxAddresses)
        std::erase_if(_counts, [minute](const auto& kept) { return kept.second.minute != minute; });
    Count& count = _counts[address];
    if (count.minute != minute) count = {minute, 0};
    if (count.uploads >= _perMinute) return false;
    ++count.uploads;
    return true;
}

} // namespace cloud
