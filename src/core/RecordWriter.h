#pragma once

#include "core/RecordTextWriter.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <type_traits>
#include <vector>

// Writes plain records to JSON by field name, in field order, through the same field lists that
// RecordReader uses, so what is written reads back to an equal record.
class RecordWriter {
public:
    template <class T> static nlohmann::ordered_json ToJson(const T& record) {
        RecordWriter writer;
        return writer.Write(record);
    }
    // Compact text is written straight, without the document; indented text goes through it.
    template <class T> static std::string ToText(const T& record, int indent = -1) {
        return indent < 0 ? RecordTextWriter::ToText(record) : ToJson(record).dump(indent);
    }

    template <class T> void operator()(const char* name, const T& field) { (*_object)[name] = Write(field); }
    template <class T> void Indexed(const char* name, const std::vector<T>& list) { (*this)(name, list); }
    // An optional field left at its default is left out, so a document without it writes back unchanged.
    template <class T> void Optional(const char* name, const T& field) {
        if (!(field == T{})) (*this)(name, field);
    }

private:
    template <class T> nlohmann::ordered_json Write(const T& v) {
        if constexpr (std::is_same_v<T, float>) {
            return WriteFloat(v);
        } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            return v;
        } else {
            return WriteComposite(v);
        }
    }
    template <class T> nlohmann::ordered_json WriteComposite(const std::vector<T>& list) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& item : list) out.push_back(Write(item));
        return out;
    }
    template <class T> nlohmann::ordered_json WriteComposite(const std::map<std::string, T>& map) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (const auto& [key, item] : map) out[key] = Write(item);
        return out;
    }
    template <class T> nlohmann::ordered_json WriteComposite(const T& record) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        nlohmann::ordered_json* outer = _object;
        _object = &out;
        Fields(*this, record);
        _object = outer;
        return out;
    }
    // The shortest text that reads back to the same float ("0.1", not "0.10000000149011612").
    static nlohmann::ordered_json WriteFloat(float v);

    nlohmann::ordered_json* _object = nullptr;
};
