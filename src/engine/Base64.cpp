/*
 * Turns bytes into base64 text and back, three bytes to four letters, by way of a 24-bit group.
 * Encode indexes the alphabet directly; Decode looks letters up in a reverse table built from that
 * same alphabet at compile time, so the two cannot disagree. Decode gives up at the first fault
 * and hands back no partial output.
 */
#include "engine/Base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine {

namespace {
constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each letter's six bits, -1 for a byte that is no letter.
constexpr std::array<int8_t, 256> Values() {
    std::array<int8_t, 256> values{};
    values.fill(-1);
    for (int i = 0; i < 64; ++i)
        values[static_cast<unsigned char>(letters[i])] = static_cast<int8_t>(i);
    return values;
}
constexpr std::array<int8_t, 256> values = Values();
} // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t k = 0; k < 3; ++k)
            group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // n bytes fill n + 1 letters and the rest is padding: the single byte "M" (0x4D) makes the
        // group 0x4D0000, so indices 19 and 16, giving "TQ==".
        for (size_t k = 0; k < 4; ++k)
            out += k <= n ? letters[(group >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Only the last group may be padded; a '=' anywhere else is -1 in the table and gets
        // refused, as in "AB=C".
        const size_t padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        uint32_t group = 0;
        for (size_t k = 0; k < 4; ++k) {
            const int value = k < 4 - padding ? values[static_cast<unsigned char>(text[i + k])] : 0;
            if (value < 0) return std::nullopt;
            group = (group << 6) | static_cast<uint32_t>(value);
        }
        // Bits a padded group leaves over must be zero, so each byte string has one spelling.
        if ((padding == 1 && (group & 0xFF)) || (padding == 2 && (group & 0xFFFF))) return std::nullopt;
        for (size_t k = 0; k < 3 - padding; ++k)
            out += static_cast<char>((group >> (16 - 8 * k)) & 0xFF);
    }
    return out;
}

} // namespace engine
