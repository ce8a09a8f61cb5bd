#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Standard base64 (RFC 4648, with '=' padding): how binary bytes travel inside JSON text, such as a run's
// record in an upload or a ranking answer.
class Base64 {
  public:
    static std::string Encode(std::string_view bytes);
    // The bytes, or nothing when `text` is not well-formed base64 (a wrong letter, length or padding).
    static std::optional<std::string> Decode(std::string_view text);
};

} // namespace engine
