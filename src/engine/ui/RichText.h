#pragma once

#include "engine/Vec.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One stretch of text in one colour.
struct TextRun {
    std::u32string text;
    Color color;
};

// Splits text with `<color=#rrggbb>`, `<color=#rrggbbaa>` or `<color=name>` … `</color>` markup into
// coloured runs (nested colours return to the outer one). `<b>`, `<i>` and `<size=…>` tags are dropped;
// anything else that looks like a tag stays as written. Invalid UTF-8 becomes U+FFFD.
std::vector<TextRun> ParseRichText(std::string_view text, Color base, bool richText = true);

// A colour from "#rgb", "#rrggbb", "#rrggbbaa" or a common name; false if not understood.
bool ParseColor(std::string_view text, Color& out);

// Decodes UTF-8 (invalid bytes become U+FFFD).
std::u32string DecodeUtf8(std::string_view text);

} // namespace engine
