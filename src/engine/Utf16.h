#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text as UTF-16 code units and back, for rules that count in code units (the word filter). Invalid UTF-8
// becomes U+FFFD; a lone surrogate becomes U+FFFD on the way back.
class Utf16 {
  public:
    static std::u16string FromUtf8(std::string_view text);
    static std::string ToUtf8(std::u16string_view text);
    // Appends one code point to a UTF-8 string.
    static void AppendUtf8(std::string& out, char32_t cp);
};

} // namespace engine
