/*
 * Keeps one process-wide list of entries, without a lock, so its callers belong on one thread.
 */
#include "core/CallLog.h"

#include <charconv>

namespace {

std::vector<std::string>& Log() {
    static auto* entries = new std::vector<std::string>();  // never destroyed: components log while they go
    return *entries;
}

bool gEnabled = true;

} // namespace

void CallLog::Add(std::string entry) {
    if (gEnabled) Log().push_back(std::move(entry));
}

bool CallLog::Enabled() { return gEnabled; }

// Switching off keeps the entries already recorded.
void CallLog::SetEnabled(bool on) { gEnabled = on; }

const std::vector<std::string>& CallLog::Entries() { return Log(); }

void CallLog::Clear() { Log().clear(); }

std::string CallLog::Point(engine::Vec3 p) {
    std::string out;
    for (float v : {p.x, p.y, p.z}) {
        char text[32];
        if (!out.empty()) out += ",";
        // to_chars writes no terminator, so the end it returns bounds the append; (1, 0.5, -2)
        // gives 1,0.5,-2.
        out.append(text, std::to_chars(text, text + sizeof text, v).ptr);
    }
    return out;
}
