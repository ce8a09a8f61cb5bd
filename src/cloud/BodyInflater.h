#pragma once

#include <string>
#include <string_view>

namespace cloud {

// Unpacks a request body sent with Content-Encoding gzip or deflate, stopping as soon as the unpacked
// size would pass the limit: a small compressed body that unpacks to gigabytes costs no more than that.
class BodyInflater {
  public:
    enum class Result { ok, tooLarge, unknownEncoding, damaged };

    // `encoding` is the header's value ("" or "identity": the body is taken as it is).
    static Result Inflate(const std::string& encoding, std::string_view packed, size_t limit,
                          std::string& out);
};

} // namespace cloud
