#pragma once

#include "core/Parsed.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Reads plain records from JSON by field name. A record type T provides, next to it,
//   template <class V, RecordOf<T> R> void Fields(V& v, R& r) { v("id", r.id); v.Indexed("list", r.list); }
// The reader stops at the first fault and reports it with the file and the place:
//   "gamedata.json: heroInfos[2].property: missing field \"maxHP\"".
class RecordReader {
public:
    // What a field absent from the document means: a fault (content) or "keep the default" (saved data
    // written by an older version).
    enum class Missing { Error, KeepDefault };

    explicit RecordReader(std::string file, Missing missing = Missing::Error);

    // Reads a whole document of one record.
    template <class T> static Parsed<T> FromText(std::string_view text, std::string file,
                                                 Missing missing = Missing::Error) {
        RecordReader reader(std::move(file), missing);
        nlohmann::json doc;
        Parsed<T> out;
        if (reader.Parse(text, doc)) reader.Read(doc, out.value);
        out.error = reader.error();
        return out;
    }

    // Parses JSON text; a syntax error is recorded with its line and column.
    bool Parse(std::string_view text, nlohmann::json& out);

    // A field of the record being read.
    template <class T> void operator()(const char* name, T& field) {
        if (!ok()) return;
        const auto it = _object->find(name);
        if (it == _object->end()) {
            if (_missing == Missing::Error) Fail("missing field \"" + std::string(name) + "\"");
            return;
        }
        _path.push_back({name, 0});
        Read(*it, field);
        _path.pop_back();
    }

    // A field that older documents lack: when absent it keeps its default, whatever the reader's mode.
    template <class T> void Optional(const char* name, T& field) {
        if (ok() && _object->contains(name)) (*this)(name, field);
    }

    // A list field whose records are indexed by id: the record at position i must have id i.
    template <class T> void Indexed(const char* name, std::vector<T>& list) {
        (*this)(name, list);
        for (size_t i = 0; ok() && i < list.size(); ++i)
            if (list[i].id != static_cast<int64_t>(i)) {
                _path.push_back({name, 0});
                _path.push_back({nullptr, i});
                Fail("id is " + std::to_string(list[i].id) + ", expected " + std::to_string(i) +
                     " (the record at position i must have id i)");
                _path.resize(_path.size() - 2);
            }
    }

    // Reads one JSON value into a field of any supported kind.
    template <class T> void Read(const nlohmann::json& j, T& out) {
        if (!ok()) return;
        if constexpr (std::is_same_v<T, bool>) {
            if (Expect(j.is_boolean(), "a boolean", j)) out = j.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            ReadInteger(j, out);
        } else if constexpr (std::is_floating_point_v<T>) {
            ReadFloating(j, out);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (Expect(j.is_string(), "a string", j)) out = j.get<std::string>();
        } else {
            ReadComposite(j, out);
        }
    }

    // Records a fault at the current place (the first one wins).
    void Fail(const std::string& message);
    bool ok() const { return _error.empty(); }
    const std::string& error() const { return _error; }

private:
    template <class T> void ReadInteger(const nlohmann::json& j, T& out) {
        if (!Expect(j.is_number_integer(), "an integer", j)) return;
        const bool fits = j.is_number_unsigned() ? std::in_range<T>(j.get<uint64_t>())
                                                 : std::in_range<T>(j.get<int64_t>());
        if (!fits) return Fail("the number " + j.dump() + " is out of range");
        out = j.is_number_unsigned() ? static_cast<T>(j.get<uint64_t>()) : static_cast<T>(j.get<int64_t>());
    }

    template <class T> void ReadFloating(const nlohmann::json& j, T& out) {
        if (!Expect(j.is_number(), "a number", j)) return;
        const double value = j.get<double>();
        if (std::abs(value) > static_cast<double>(std::numeric_limits<T>::max()))
            return Fail("the number " + j.dump() + " is out of range");
        out = static_cast<T>(value);
    }

    template <class T> void ReadComposite(const nlohmann::json& j, std::vector<T>& out) {
        if (!Expect(j.is_array(), "a list", j)) return;
        out.assign(j.size(), T{});
        for (size_t i = 0; ok() && i < j.size(); ++i) {
            _path.push_back({nullptr, i});
            Read(j[i], out[i]);
            _path.pop_back();
        }
    }

    template <class T> void ReadComposite(const nlohmann::json& j, std::map<std::string, T>& out) {
        if (!Expect(j.is_object(), "an object", j)) return;
        out.clear();
        for (auto it = j.begin(); ok() && it != j.end(); ++it) {
            _path.push_back({it.key().c_str(), 0});
            Read(it.value(), out[it.key()]);
            _path.pop_back();
        }
    }

    template <class T> void ReadComposite(const nlohmann::json& j, T& out) {
        if (!Expect(j.is_object(), "an object", j)) return;
        const nlohmann::json* outer = _object;
        _object = &j;
        Fields(*this, out);
        _object = outer;
    }

    bool Expect(bool matches, const char* wanted, const nlohmann::json& found);

    std::string _file;
    Missing _missing;
    // Where the reader is: a field name, or a list position when name is null. Names point into the
    // field lists or the document, which outlive the reading.
    struct Step {
        const char* name;
        size_t index;
    };
    std::vector<Step> _path;
    const nlohmann::json* _object = nullptr;
    std::string _error;
};
