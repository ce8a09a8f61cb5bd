#include "engine/Json.h"

#include <fstream>
#include <sstream>

namespace engine {

std::string JsonError::ToString() const {
    std::string out = source.empty() ? "" : source + ": ";
    if (line > 0) out += "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
    return out + message;
}

namespace {
// Line and column of the byte at 1-based offset `byte` (the parser reports where it stopped).
void Locate(std::string_view text, size_t byte, JsonError& error) {
    const size_t end = std::min(byte == 0 ? 0 : byte - 1, text.size());
    error.line = 1;
    error.column = 1;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            error.line++;
            error.column = 1;
        } else {
            error.column++;
        }
    }
}

// The parser's message without its "[json.exception.parse_error.101] parse error at line 1, column 2:"
// preamble, which repeats what line and column already say.
std::string Reason(const std::string& what) {
    const auto colon = what.find(": ");
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Reads nothing; only notes where the parser stopped, for faults the document parser reports without a place
// (a number too large for a double, such as 1e400).
struct FaultPlace : json::json_sax_t {
    size_t byte = 0;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const json::exception&) override {
        byte = position;
        return false;
    }
};
} // namespace

JsonDocument Json::Parse(std::string_view text) {
    JsonDocument doc;
    try {
        doc.value = json::parse(text.begin(), text.end());
        doc.ok = true;
    } catch (const json::parse_error& e) {
        doc.error.message = Reason(e.what());
        Locate(text, e.byte, doc.error);
    } catch (const json::exception& e) {
        doc.error.message = Reason(e.what());
        FaultPlace place;
        json::sax_parse(text.begin(), text.end(), &place);
        if (place.byte > 0) Locate(text, place.byte, doc.error);
    }
    return doc;
}

JsonDocument Json::ParseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        JsonDocument doc;
        doc.error.source = path;
        doc.error.message = "cannot open the file";
        return doc;
    }
    std::ostringstream text;
    text << in.rdbuf();
    JsonDocument doc = Parse(text.str());
    doc.error.source = path;
    return doc;
}

std::string Json::Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string Json::Dump(const ordered_json& j) {
    return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

} // namespace engine
