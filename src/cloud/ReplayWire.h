#pragma once

#include "cloud/RunVerifier.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cloud {

// A replay asked of a worker process: the record's bytes and the limits it is played within.
struct ReplayRequest {
    std::string record;
    VerifyLimits limits;
};

// The messages between the service and its replay worker processes. Each message is a 4-byte little-endian
// length and that many bytes of JSON: the request carries the limits and the record (base64); the answer
// what the replay found, with the run's score for each minute up to the limits' `scoreMinutes` written as
// the minutes where it changes. Each side trusts nothing it reads: a message past `maxMessageBytes`, of the
// wrong shape or out of range is refused.
class ReplayWire {
  public:
    static constexpr uint32_t maxMessageBytes = 1 << 20;
    static constexpr size_t headerBytes = 4;
    static constexpr size_t maxErrorCharacters = 2000;
    static constexpr size_t maxSouls = 1000;

    // The header and body of a message.
    static std::string Frame(std::string_view body);
    // The body length a header announces (the first `headerBytes` of `bytes`).
    static uint32_t Length(std::string_view bytes);

    static std::string Request(std::string_view record, const VerifyLimits& limits);
    static std::optional<ReplayRequest> ReadRequest(std::string_view body);

    static std::string Answer(const ReplayedRun& run, int64_t scoreMinutes);
    // The run an answer tells of, or nothing when it is no answer to a request with `limits`.
    static std::optional<ReplayedRun> ReadAnswer(std::string_view body, const VerifyLimits& limits);
};

} // namespace cloud
