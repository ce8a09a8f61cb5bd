/*
 * Turns marked-up UTF-8 into runs of code points that share a colour. ParseRichText gathers plain
 * bytes, asks ReadTag about each '<' and keeps the open colours on a stack; tags that ReadTag does
 * not understand stay in the text as written. DecodeUtf8 replaces malformed bytes instead of
 * failing.
 */
#include "engine/ui/RichText.h"

#include <cctype>

namespace engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes 3, 6 or 8 digits, with alpha 1 unless given. `out` is written only after every digit has
// parsed, so a failure leaves it untouched.
bool ParseHex(std::string_view hex, Color& out) {
    const size_t n = hex.size();
    if (n != 3 && n != 6 && n != 8) return false;
    float v[4] = {1, 1, 1, 1};
    const size_t per = n == 3 ? 1 : 2;
    for (size_t i = 0; i < n / per; ++i) {
        int value = 0;
        for (size_t k = 0; k < per; ++k) {
            const int d = HexDigit(hex[i * per + k]);
            if (d < 0) return false;
            value = value * 16 + d;
        }
        // One digit reaches 15 and two reach 255, so "f" and "ff" both give 1.
        v[i] = per == 1 ? value / 15.0f : value / 255.0f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

struct NamedColor {
    const char* name;
    Color color;
};
constexpr NamedColor kNames[] = {
    {"white", {1, 1, 1, 1}},       {"black", {0, 0, 0, 1}},       {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},    {"blue", {0, 0, 1, 1}},        {"yellow", {1, 0.92f, 0.016f, 1}},
    {"cyan", {0, 1, 1, 1}},        {"magenta", {1, 0, 1, 1}},     {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},
    {"lime", {0, 1, 0, 1}},        {"brown", {0.65f, 0.16f, 0.16f, 1}},
};

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The length of a tag we understand at the start of `s` (0 if none), and what it does.
enum class Tag { None, ColorOpen, ColorClose, Dropped };
// `length` runs from '<' through '>', 3 for "<b>". It is also set for some refused tags, so use it
// only when the result is not None.
Tag ReadTag(std::string_view s, size_t& length, Color& color) {
    const size_t close = s.find('>');
    if (s.empty() || s[0] != '<' || close == std::string_view::npos) return Tag::None;
    length = close + 1;
    const std::string_view body = s.substr(1, close - 1);
    if (body == "/color") return Tag::ColorClose;
    if (StartsWith(body, "color=")) {
        std::string_view value = body.substr(6);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) value = value.substr(1, value.size() - 2);
        return ParseColor(value, color) ? Tag::ColorOpen : Tag::None;
    }
    if (body == "b" || body == "/b" || body == "i" || body == "/i" || body == "/size" || StartsWith(body, "size="))
        return Tag::Dropped;
    return Tag::None;
}
} // namespace

bool ParseColor(std::string_view text, Color& out) {
    if (!text.empty() && text[0] == '#') return ParseHex(text.substr(1), out);
    for (const auto& named : kNames) {
        // Equal lengths keep the loop below inside the name.
        if (text.size() != std::char_traits<char>::length(named.name)) continue;
        bool same = true;
        for (size_t i = 0; i < text.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(text[i])) == named.name[i];
        if (same) {
            out = named.color;
            return true;
        }
    }
    return false;
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many bytes follow: 0xC3 >> 5 is 6, so one. A stray continuation
        // byte gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte: C3 A9 gives 3, then 3 << 6 | 0x29 =
        // 0xE9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips a single byte, so a valid character right after a broken lead byte is still
            // read.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color base, bool richText) {
    std::vector<TextRun> runs;
    std::vector<Color> stack{base};
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        // Merges neighbours of equal colour, so a dropped tag such as "<b>" does not split a run.
        if (!runs.empty() && runs.back().color == stack.back())
            runs.back().text += DecodeUtf8(pending);
        else
            runs.push_back({DecodeUtf8(pending), stack.back()});
        pending.clear();
    };
    for (size_t i = 0; i < text.size();) {
        size_t length = 0;
        Color color = base;
        const Tag tag = richText && text[i] == '<' ? ReadTag(text.substr(i), length, color) : Tag::None;
        if (tag == Tag::None) {
            pending.push_back(text[i++]);
            continue;
        }
        // The text gathered so far belongs to the colour before this tag, so it must go out before
        // the stack changes.
        flush();
        // The base alpha scales the tag's: an opaque tag colour in text at 0.5 stays at 0.5.
        if (tag == Tag::ColorOpen) stack.push_back({color.r, color.g, color.b, color.a * base.a});
        // The base colour stays at the bottom, so a surplus closing tag changes nothing.
        if (tag == Tag::ColorClose && stack.size() > 1) stack.pop_back();
        i += length;
    }
    flush();
    return runs;
}

} // namespace engine
