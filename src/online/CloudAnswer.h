#pragma once

#include "engine/Json.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Reads a cloud function's answer into its record by field name, through the record's field list. The
// service lies outside the game, so nothing in an answer is trusted: a body that is not JSON, a missing
// key or a value of the wrong type leaves that field zero or empty, and a list entry that is not an
// object is skipped. Reading never fails and never throws.
class CloudAnswer {
  public:
    template <class T> static T Read(std::string_view body) {
        T out{};
        const engine::JsonDocument doc = engine::Json::Parse(body);
        if (doc.ok) {
            CloudAnswer reader;
            reader.Value(doc.value, out);
        }
        return out;
    }

    // Whether `body` is a JSON object holding `key` (a list when `list`): an answer that is not one is no
    // answer of the function at all, not an empty or refusing one.
    static bool Holds(std::string_view body, const char* key, bool list = false) {
        const engine::JsonDocument doc = engine::Json::Parse(body);
        if (!doc.ok || !doc.value.is_object()) return false;
        const auto it = doc.value.find(key);
        return it != doc.value.end() && (!list || it->is_array());
    }

    template <class T> void operator()(const char* name, T& field) {
        const auto it = _object->find(name);
        if (it != _object->end()) Value(*it, field);
    }
    template <class T> void Indexed(const char* name, std::vector<T>& list) { (*this)(name, list); }

  private:
    template <class T> void Value(const engine::json& j, T& out) {
        if constexpr (std::is_same_v<T, bool>) {
            if (j.is_boolean()) out = j.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            Integer(j, out);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (j.is_number()) out = static_cast<T>(j.get<double>());
        } else if constexpr (std::is_same_v<T, std::string>) {
            // An id sent as a number reads as its text, as the service's own text would.
            if (j.is_string())
                out = j.get<std::string>();
            else if (j.is_number_integer())
                out = j.dump();
        } else {
            Composite(j, out);
        }
    }

    template <class T> void Integer(const engine::json& j, T& out) {
        if (j.is_number_unsigned()) {
            if (std::in_range<T>(j.get<uint64_t>())) out = static_cast<T>(j.get<uint64_t>());
        } else if (j.is_number_integer()) {
            if (std::in_range<T>(j.get<int64_t>())) out = static_cast<T>(j.get<int64_t>());
        }
    }

    template <class T> void Composite(const engine::json& j, std::vector<T>& out) {
        if (!j.is_array()) return;
        out.clear();
        for (const engine::json& item : j) {
            if constexpr (std::is_class_v<T> && !std::is_same_v<T, std::string>)
                if (!item.is_object()) continue;
            T value{};
            Value(item, value);
            out.push_back(std::move(value));
        }
    }

    template <class T> void Composite(const engine::json& j, T& out) {
        if (!j.is_object()) return;
        const engine::json* outer = _object;
        _object = &j;
        Fields(*this, out);
        _object = outer;
    }

    const engine::json* _object = nullptr;
};
