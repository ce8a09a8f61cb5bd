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
        doc.error.message = e.what();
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
