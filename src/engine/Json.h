#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

using json = nlohmann::json;
// Request bodies keep their keys in the order they were added.
using ordered_json = nlohmann::ordered_json;

// Why a document could not be read: the parser's message and where (1-based line and column).
struct JsonError {
    std::string message;
    std::string source;  // the file read, when there was one
    int line = 0;
    int column = 0;
    // "content/x.json: line 3, column 7: ..." (parts that do not apply are left out).
    std::string ToString() const;
};

// A parsed document, or the reason it could not be parsed.
struct JsonDocument {
    bool ok = false;
    json value;
    JsonError error;
};

// Reading and converting JSON without exceptions reaching the caller. Records map to JSON by field name
// through their own to_json/from_json; `Read` lets those take one field at a time, tolerating a missing
// or mistyped key (the field keeps its default), so a damaged answer never throws.
class Json {
public:
    static JsonDocument Parse(std::string_view text);
    static JsonDocument ParseFile(const std::string& path);

    // Converts `j` into `out`; false (with the reason in `error`) leaves `out` unchanged.
    template <class T> static bool To(const json& j, T& out, std::string* error = nullptr) {
        try {
            T value = j.get<T>();
            out = std::move(value);
            return true;
        } catch (const json::exception& e) {
            if (error) *error = e.what();
            return false;
        }
    }

    // Sets `field` from member `key` of object `j` when present and convertible; otherwise leaves it.
    template <class T> static bool Read(const json& j, const char* key, T& field) {
        if (!j.is_object()) return false;
        const auto it = j.find(key);
        if (it == j.end() || it->is_null()) return false;
        return To(*it, field);
    }

    // Compact text, with invalid UTF-8 replaced rather than thrown on.
    static std::string Dump(const json& j);
    static std::string Dump(const ordered_json& j);
};

} // namespace engine
