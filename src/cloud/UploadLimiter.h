#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace cloud {

// At most `perMinute` uploads from one client address in each minute of the service's clock (0: no limit).
// Safe to use from many threads.
class UploadLimiter {
  public:
    explicit UploadLimiter(int perMinute) : _perMinute(perMinute) {}

    // Counts one upload from `address` at `nowMs`; false when the address has had its share this minute.
    bool Admit(const std::string& address, int64_t nowMs);

  private:
    struct Count {
        int64_t minute = 0;
        int uploads = 0;
    };
    // Addresses not seen this minute are forgotten once this many are kept.
    static constexpr size_t maxAddresses = 65536;

    const int _perMinute;
    std::mutex _mutex;
    std::unordered_map<std::string, Count> _counts;
};

} // namespace cloud
