/*
 * Parses the text, checks value kinds and words the error messages for the reader's templates in
 * the header. A recorded error ends the reading, since those templates test ok() before going on.
 */
#include "core/RecordReader.h"

#include "engine/Json.h"

namespace {

// How a value of the wrong kind is named in a message.
std::string TypeName(const nlohmann::json& j) {
    if (j.is_number()) return "the number " + j.dump();
    if (j.is_null()) return "null";
    if (j.is_boolean()) return j.get<bool>() ? "true" : "false";
    if (j.is_array()) return "a list";
    // Parsed JSON text has no further kinds, so what remains is a string.
    return j.is_object() ? "an object" : "a string";
}

} // namespace

RecordReader::RecordReader(std::string file, Missing missing) : _file(std::move(file)), _missing(missing) {}

bool RecordReader::Parse(std::string_view text, nlohmann::json& out) {
    engine::JsonDocument doc = engine::Json::Parse(text);
    if (!doc.ok) {
        // The parser receives only text, so the file name is added before the message is built.
        doc.error.source = _file;
        _error = doc.error.ToString();
        return false;
    }
    out = std::move(doc.value);
    return true;
}

void RecordReader::Fail(const std::string& message) {
    if (!ok()) return;
    std::string place;
    for (const Step& step : _path) {
        // A step without a name is a list position: datas, 1, remind, 4 becomes
        // datas[1].remind[4].
        if (!step.name) place += "[" + std::to_string(step.index) + "]";
        else place += (place.empty() ? "" : ".") + std::string(step.name);
    }
    _error = _file + ": " + (place.empty() ? "" : place + ": ") + message;
}

bool RecordReader::Expect(bool matches, const char* wanted, const nlohmann::json& found) {
    if (!matches) Fail(std::string("expected ") + wanted + ", found " + TypeName(found));
    return matches;
}
