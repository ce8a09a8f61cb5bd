/*
 * Makes and checks signed tokens without storing any. Issue signs the text that Signed builds;
 * Read splits a token into five parts, builds the same text from the parsed values and compares
 * signatures before it looks at the age. Both go through Signed, so a change of format there
 * reaches both and makes tokens already issued unreadable.
 */
#include "cloud/StartTokens.h"

#include "cloud/Hmac.h"

#include <charconv>
#include <vector>

namespace cloud {

namespace {
constexpr std::string_view runPrefix = "s1";
constexpr std::string_view dailyPrefix = "d1";

std::string Signed(bool daily, int64_t issuedAt, int64_t seed, const std::string& nonce) {
    return std::string(daily ? dailyPrefix : runPrefix) + "." + std::to_string(issuedAt) + "." +
           std::to_string(seed) + "." + nonce;
}

// Empty parts are kept, so "a..b" gives "a", "" and "b", and the count is one more than the
// separators. The parts are views into `text` and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t end = text.find(at, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The whole text must be one number within int64_t: "12x" stops early and fails, as does a value
// that overflows.
bool Number(std::string_view text, int64_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

std::nullopt_t Refuse(std::string* why, const char* reason) {
    if (why) *why = reason;
    return std::nullopt;
}
} // namespace

std::string StartTokens::Issue(int64_t seed, int64_t nowMs, bool daily) const {
    const std::string body = Signed(daily, nowMs, seed, Hmac::RandomHex(16));
    return body + "." + Hmac::Sha256Hex(_secret, body);
}

std::optional<StartToken> StartTokens::Read(std::string_view token, int64_t nowMs, int64_t maxAgeMs,
                                            std::string* why) const {
    const std::vector<std::string_view> parts = Split(token, '.');
    StartToken read;
    read.daily = !parts.empty() && parts[0] == dailyPrefix;
    if (parts.size() != 5 || (parts[0] != runPrefix && !read.daily) || !Number(parts[1], read.issuedAt) ||
        !Number(parts[2], read.seed) || parts[3].empty())
        return Refuse(why, "the start token is not well formed");
    read.nonce = std::string(parts[3]);
    // The body is written again from the numbers read, so a number spelt another way ("+5", "05") fails.
    const std::string body = Signed(read.daily, read.issuedAt, read.seed, read.nonce);
    // "05" is read as 5, which makes the rebuilt body one character shorter than the token's, so
    // the lengths already differ.
    if (body.size() + 1 + parts[4].size() != token.size() || !Hmac::Same(Hmac::Sha256Hex(_secret, body), parts[4]))
        return Refuse(why, "the start token is not the service's own");
    if (read.issuedAt > nowMs) return Refuse(why, "the start token is from the future");
    // A token exactly maxAgeMs old still passes.
    if (nowMs - read.issuedAt > maxAgeMs) return Refuse(why, "the start token is too old");
    return read;
}

} // namespace cloud
