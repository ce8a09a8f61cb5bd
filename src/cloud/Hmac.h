#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cloud {

// The signing the service's tokens and daily seeds rest on (OpenSSL's libcrypto).
class Hmac {
  public:
    // HMAC-SHA256 of `message` under `key`, as 64 lower-case hex digits.
    static std::string Sha256Hex(std::string_view key, std::string_view message);
    // The first 8 bytes of the same signature, as a number (for seeds drawn from a secret).
    static uint64_t Sha256Number(std::string_view key, std::string_view message);
    // Compares in a time that does not depend on where the texts first differ.
    static bool Same(std::string_view a, std::string_view b);
    // `bytes` bytes from the system's cryptographic source, as hex digits.
    static std::string RandomHex(size_t bytes);
};

} // namespace cloud
