#pragma once

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

// Writes plain records straight to compact JSON text by field name, in field order, through the same field
// lists RecordReader uses. The text is the one a JSON document of the record would dump, character for
// character, without building the document: the turn is stored this way after every command.
class RecordTextWriter {
public:
    template <class T> static std::string ToText(const T& record) {
        RecordTextWriter writer;
        writer._text.reserve(4096);
        writer.Write(record);
        return std::move(writer._text);
    }

    template <class T> void operator()(const char* name, const T& field) {
        // Field names are the code's own identifiers: nothing in them to escape.
        _text += _first ? "{\"" : ",\"";
        _first = false;
        _text += name;
        _text += "\":";
        Write(field);
    }
    template <class T> void Indexed(const char* name, const std::vector<T>& list) { (*this)(name, list); }
    // An optional field left at its default is left out, so a document without it writes back unchanged.
    template <class T> void Optional(const char* name, const T& field) {
        if (!(field == T{})) (*this)(name, field);
    }

private:
    template <class T> void Write(const T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            _text += v ? "true" : "false";
        } else if constexpr (std::is_same_v<T, float>) {
            WriteFloat(v);
        } else if constexpr (std::is_floating_point_v<T>) {
            WriteDouble(v);
        } else if constexpr (std::is_integral_v<T>) {
            char digits[24];
            _text.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
        } else if constexpr (std::is_same_v<T, std::string>) {
            WriteString(v);
        } else {
            WriteComposite(v);
        }
    }
    template <class T> void WriteComposite(const std::vector<T>& list) {
        _text += '[';
        for (size_t i = 0; i < list.size(); ++i) {
            if (i) _text += ',';
            Write(list[i]);
        }
        _text += ']';
    }
    template <class T> void WriteComposite(const std::map<std::string, T>& map) {
        _text += '{';
        bool first = true;
        for (const auto& [key, item] : map) {
            if (!first) _text += ',';
            first = false;
            WriteString(key);
            _text += ':';
            Write(item);
        }
        _text += '}';
    }
    template <class T> void WriteComposite(const T& record) {
        const bool outer = _first;
        _first = true;
        Fields(*this, record);
        _text += _first ? "{}" : "}";
        _first = outer;
    }
    // The shortest text that reads back to the same float ("0.1", not "0.10000000149011612").
    void WriteFloat(float v);
    void WriteDouble(double v);
    void WriteString(const std::string& s);

    std::string _text;
    bool _first = true; // no field of the record being written yet
};
