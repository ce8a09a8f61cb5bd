/*
 * Parses a request body once and then hands out its fields, each checked for presence, type and
 * range before the caller sees it. The first failure is kept in one error string, and ok() is the
 * test that this string is empty, so a caller can read its fields in a row and ask ok() once at
 * the end. The 0, empty text or missing value returned after a failure is a placeholder and means
 * nothing until ok() has been asked. The required readers go through Field, which refuses absent
 * and null alike, while the optional ones look for the key themselves first.
 */
#include "cloud/RequestReader.h"

#include "cloud/DailyChallenge.h"

#include <cstdint>
#include <limits>

namespace cloud {

namespace {
// Counts the bytes that are not continuation bytes (10xxxxxx), which gives one per code point in
// valid UTF-8: "é" is C3 A9, two bytes, and counts as 1.
size_t CodePoints(const std::string& utf8) {
    size_t count = 0;
    for (const unsigned char c : utf8)
        count += (c & 0xC0) != 0x80;
    return count;
}

// Control characters (NUL included) and the invisible marks that turn the direction of what follows: a
// board shows them as boxes, or they run the name over the next row. `utf8` is valid (the JSON reader
// checked it).
bool HasHiddenCharacters(const std::string& utf8) {
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte alone gives the length, which holds for valid UTF-8 only: a stray
        // continuation byte would pass for the start of a pair.
        const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask strips the length bits from the lead byte. U+202E is E2 80 AE: 0xE2 & 0x0F is
        // 2, the next byte makes it 0x80, and the last makes it 0x202E, which the direction test
        // below refuses.
        char32_t point = length == 1 ? c : c & (0x7F >> length);
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        const bool control = point < 0x20 || (point >= 0x7F && point <= 0x9F);
        const bool direction = point == 0x061C || point == 0x200E || point == 0x200F ||
                               (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069);
        if (control || direction) return true;
    }
    return false;
}
} // namespace

RequestReader::RequestReader(std::string_view body) {
    engine::JsonDocument doc = engine::Json::Parse(body);
    if (!doc.ok)
        Fail("the body is not JSON");
    else if (!doc.value.is_object())
        Fail("the body must be a JSON object");
    else
        _body = std::move(doc.value);
}

void RequestReader::Fail(const std::string& error) {
    if (_error.empty()) _error = error;
}

// The pointer leads into `_body` and lives as long as the reader. A null result means an error is
// already recorded, so callers just return their placeholder.
const engine::json* RequestReader::Field(const char* key) {
    if (!ok()) return nullptr;
    const auto it = _body.find(key);
    if (it == _body.end() || it->is_null()) {
        Fail(std::string(key) + " is missing");
        return nullptr;
    }
    return &*it;
}

// `name` is apart from any key so that Souls can report a nested place such as "souls[2].id".
// `out` is written on success only; a caller's initial 0 survives a refusal.
bool RequestReader::Whole(const engine::json& value, const std::string& name, int32_t min, int32_t& out) {
    if (!value.is_number_integer()) {
        Fail(name + " must be a whole number");
        return false;
    }
    // An unsigned value past INT64_MAX would turn negative when read as int64_t:
    // 18446744073709551615 would become -1 and be called negative. Capped, it falls under "too
    // large".
    const int64_t number = value.is_number_unsigned() && value.get<uint64_t>() > uint64_t{INT64_MAX}
                               ? INT64_MAX
                               : value.get<int64_t>();
    if (number > std::numeric_limits<int32_t>::max()) {
        Fail(name + " is too large");
        return false;
    }
    if (number < min) {
        Fail(min == 0 ? name + " must not be negative" : name + " is too small");
        return false;
    }
    out = static_cast<int32_t>(number);
    return true;
}

int32_t RequestReader::Int(const char* key, int32_t min) {
    const engine::json* value = Field(key);
    int32_t out = 0;
    if (value) Whole(*value, key, min, out);
    return out;
}

std::optional<int64_t> RequestReader::OptionalInt64(const char* key) {
    const auto it = _body.find(key);
    if (!ok() || it == _body.end() || it->is_null()) return std::nullopt;
    if (!it->is_number_integer() || (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t{INT64_MAX})) {
        Fail(std::string(key) + " must be a whole number");
        return std::nullopt;
    }
    return it->get<int64_t>();
}

std::optional<int32_t> RequestReader::OptionalInt(const char* key, int32_t min) {
    const auto it = _body.find(key);
    if (!ok() || it == _body.end() || it->is_null()) return std::nullopt;
    // The key is known to be present here, so Int can fail on the value but not on a missing
    // field.
    return Int(key, min);
}

std::string RequestReader::Text(const char* key, size_t maxCharacters) {
    const engine::json* value = Field(key);
    if (!value) return {};
    if (!value->is_string()) {
        Fail(std::string(key) + " must be a string");
        return {};
    }
    const std::string& text = value->get_ref<const std::string&>();
    if (text.empty())
        Fail(std::string(key) + " must not be empty");
    else if (CodePoints(text) > maxCharacters)
        Fail(std::string(key) + " is longer than " + std::to_string(maxCharacters) + " characters");
    else if (HasHiddenCharacters(text))
        Fail(std::string(key) + " must not hold control or direction characters");
    // Field succeeded, so there was no error before this one's checks; ok() therefore tells
    // whether this very text passed.
    return ok() ? text : std::string();
}

std::string RequestReader::OptionalText(const char* key, size_t maxCharacters) {
    const auto it = _body.find(key);
    if (it == _body.end() || it->is_null()) return {};
    return Text(key, maxCharacters);
}

std::string RequestReader::Date(const char* key) {
    // Ten characters is the length of YYYY-MM-DD. A longer text gets Text's message about its
    // length, and the date test is then skipped.
    const std::string text = Text(key, 10);
    if (ok() && !DailyChallenge::IsDate(text)) Fail(std::string(key) + " must be a date written YYYY-MM-DD");
    return ok() ? text : std::string();
}

std::string RequestReader::Souls(const char* key, size_t maxEntries) {
    const engine::json* value = Field(key);
    if (!value) return {};
    if (!value->is_array()) {
        Fail(std::string(key) + " must be a list");
        return {};
    }
    if (value->size() > maxEntries) {
        Fail(std::string(key) + " has more than " + std::to_string(maxEntries) + " entries");
        return {};
    }
    // The list is built anew from the checked numbers, so other fields a soul carries are dropped,
    // and ordered_json keeps id before amount whatever order the client used:
    // {"amount":3,"x":1,"id":7} becomes {"id":7,"amount":3}.
    engine::ordered_json souls = engine::ordered_json::array();
    for (size_t i = 0; i < value->size() && ok(); ++i) {
        const engine::json& soul = (*value)[i];
        const std::string name = std::string(key) + "[" + std::to_string(i) + "]";
        if (!soul.is_object()) {
            Fail(name + " must be an object");
            break;
        }
        int32_t id = 0, amount = 0;
        // A null here is present, so it is refused by Whole as not a whole number, where Field
        // would call it missing.
        for (const auto& [field, out] : {std::pair{"id", &id}, std::pair{"amount", &amount}}) {
            const auto it = soul.find(field);
            if (it == soul.end())
                Fail(name + "." + field + " is missing");
            else
                Whole(*it, name + "." + field, 0, *out);
        }
        souls.push_back({{"id", id}, {"amount", amount}});
    }
    return ok() ? engine::Json::Dump(souls) : std::string();
}

size_t RequestReader::Choice(const char* key, std::initializer_list<std::string_view> names) {
    // Unlike the other optional readers, a null is not taken as absent here: it matches no name
    // and is refused.
    if (!ok() || !_body.contains(key)) return 0;
    std::string allowed;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string_view name = names.begin()[i];
        const engine::json& value = _body[key];
        if (value.is_string() && value.get_ref<const std::string&>() == name) return i;
        allowed += (i ? ", " : "") + std::string(name);
    }
    Fail(std::string(key) + " must be one of " + allowed);
    return 0;
}

} // namespace cloud
