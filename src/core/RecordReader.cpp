#include "core/RecordReader.h"

#include <algorithm>

namespace {

// Notes where a JSON syntax error is; every other event is accepted.
struct SyntaxProbe : nlohmann::json_sax<nlohmann::json> {
    size_t position = 0;
    std::string message;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(size_t pos, const std::string&, const nlohmann::detail::exception& ex) override {
        position = pos;
        message = ex.what();
        return false;
    }
};

// The library's message without its code and byte position: "syntax error while parsing value - ...".
std::string Describe(const std::string& what) {
    const auto at = what.find("syntax error");
    return at == std::string::npos ? what : what.substr(at);
}

// How a value of the wrong kind is named in a message.
std::string TypeName(const nlohmann::json& j) {
    if (j.is_number()) return "the number " + j.dump();
    if (j.is_null()) return "null";
    if (j.is_boolean()) return j.get<bool>() ? "true" : "false";
    if (j.is_array()) return "a list";
    return j.is_object() ? "an object" : "a string";
}

} // namespace

RecordReader::RecordReader(std::string file, Missing missing) : _file(std::move(file)), _missing(missing) {}

bool RecordReader::Parse(std::string_view text, nlohmann::json& out) {
    out = nlohmann::json::parse(text, nullptr, false);
    if (!out.is_discarded()) return true;
    SyntaxProbe probe;
    nlohmann::json::sax_parse(text, &probe);
    // The reported position counts the characters read, the offending one included.
    const size_t end = std::min(probe.position, text.size());
    const size_t offending = end > 0 ? end - 1 : 0;
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < offending; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    _error = _file + ": line " + std::to_string(line) + ", column " + std::to_string(offending - lineStart + 1) +
             ": JSON " + Describe(probe.message);
    return false;
}

void RecordReader::Fail(const std::string& message) {
    if (!ok()) return;
    std::string place;
    for (const auto& segment : _path) place += segment;
    if (!place.empty() && place[0] == '.') place.erase(0, 1);
    _error = _file + ": " + (place.empty() ? "" : place + ": ") + message;
}

bool RecordReader::Expect(bool matches, const char* wanted, const nlohmann::json& found) {
    if (!matches) Fail(std::string("expected ") + wanted + ", found " + TypeName(found));
    return matches;
}
