#include "core/RecordTextWriter.h"

void RecordTextWriter::WriteFloat(float v) {
    if (!std::isfinite(v)) return WriteDouble(v);
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    double shortest = 0;
    std::from_chars(text, end, shortest);
    WriteDouble(shortest);
}

// Numbers and strings in the document's own spelling ("1.0", "null", its escapes), rare enough to pay for it.
void RecordTextWriter::WriteDouble(double v) { _text += nlohmann::ordered_json(v).dump(); }

void RecordTextWriter::WriteString(const std::string& s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80 || c == '"' || c == '\\') {
            _text += nlohmann::ordered_json(s).dump();
            return;
        }
    _text += '"';
    _text += s;
    _text += '"';
}
