/*
 * Converts a float to the double nearest its shortest decimal text; infinities and NaN pass
 * through unchanged.
 */
#include "core/RecordWriter.h"

#include <charconv>
#include <cmath>

nlohmann::ordered_json RecordWriter::WriteFloat(float v) {
    if (!std::isfinite(v)) return v;
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    double shortest = 0;
    std::from_chars(text, end, shortest);
    return shortest;
}
