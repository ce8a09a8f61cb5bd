#pragma once

#include "engine/Json.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace cloud {

// Reads the fields of one request body, checking each against what the contract allows. The first problem
// found is kept as the answer's error text; later reads then do nothing.
class RequestReader {
  public:
    explicit RequestReader(std::string_view body);

    // A whole number within int32 and not below `min`.
    int32_t Int(const char* key, int32_t min = 0);
    // An optional whole number (any int64): nothing when the key is absent or null.
    std::optional<int64_t> OptionalInt64(const char* key);
    // An optional whole number within int32 and not below `min`: nothing when the key is absent or null.
    std::optional<int32_t> OptionalInt(const char* key, int32_t min = 0);
    // A string of 1 to `maxCharacters` characters (counted as Unicode code points).
    std::string Text(const char* key, size_t maxCharacters);
    // Text, or "" when the key is absent or null (a field old clients do not send).
    std::string OptionalText(const char* key, size_t maxCharacters);
    // A calendar date, "YYYY-MM-DD".
    std::string Date(const char* key);
    // A list of at most `maxEntries` souls, each an object with whole, non-negative `id` and `amount`;
    // returned as compact JSON text with the keys in the order id, amount.
    std::string Souls(const char* key, size_t maxEntries);
    // An optional string that must be one of `names`: its position there, 0 when the key is absent.
    size_t Choice(const char* key, std::initializer_list<std::string_view> names);

    bool ok() const { return _error.empty(); }
    const std::string& error() const { return _error; }

  private:
    const engine::json* Field(const char* key);
    bool Whole(const engine::json& value, const std::string& name, int32_t min, int32_t& out);
    void Fail(const std::string& error);

    engine::json _body;
    std::string _error;
};

} // namespace cloud
