#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cloud {

// What a genuine start token says: when the service saw the run start, the run's seed, and the nonce that
// makes the token single-use.
struct StartToken {
    int64_t issuedAt = 0; // ms since 1970 UTC, the service's clock
    int64_t seed = 0;
    std::string nonce;
    // A player's one try at a daily challenge (GetDaily), not any run's start (GetTime).
    bool daily = false;
};

// The service's signed start tokens: "s1.<issued>.<seed>.<nonce>.<HMAC-SHA256 of the rest>" ("d1" for a
// daily try). A client cannot make or edit one without the server secret, which never leaves the service.
class StartTokens {
  public:
    explicit StartTokens(std::string secret) : _secret(std::move(secret)) {}

    std::string Issue(int64_t seed, int64_t nowMs, bool daily = false) const;
    // The token's contents when it is genuine (well formed, signed with this secret, unedited), was issued
    // no later than `nowMs` and is at most `maxAgeMs` old; otherwise nothing, with the reason in `why`. The
    // caller holds its seed against the run's.
    std::optional<StartToken> Read(std::string_view token, int64_t nowMs, int64_t maxAgeMs,
                                   std::string* why = nullptr) const;

    // The secret itself, for other signatures of the service (kept apart by what they sign).
    const std::string& secret() const { return _secret; }

  private:
    std::string _secret;
};

} // namespace cloud
