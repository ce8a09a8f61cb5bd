/*
 * Prints leveled lines to stderr and hands them to an optional sink. The public logging calls all
 * end in Write, which reads the filter settings and the sink under the one mutex that the setters
 * also take.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace engine {

namespace {
// Plain globals: the worker thread may still log while statics are torn down at exit.
std::mutex g_mutex;
struct LogState {
    Log::Sink sink;
    std::set<std::string> seen;
    bool quiet = false;
    Log::Level least = Log::Level::Info;
};
LogState& S() {
    static auto* s = new LogState();  // never destroyed, for the same reason
    return *s;
}

void Write(Log::Level level, const std::string& message) {
    // Indexed by the numeric value of Level, so the order must match the enum: Warn is 1 and gives
    // "warn".
    static const char* const names[] = {"info", "warn", "error"};
    Log::Sink sink;
    {
        std::lock_guard lock(g_mutex);
        if (!S().quiet && level >= S().least) std::fprintf(stderr, "[%s] %s\n", names[static_cast<int>(level)], message.c_str());
        sink = S().sink;
    }
    // Called on a copy after the lock is released, so a sink that logs or calls SetSink does not
    // deadlock on the non-recursive mutex.
    if (sink) sink(level, message);
}
} // namespace

void Log::Info(const std::string& message) { Write(Level::Info, message); }
void Log::Warn(const std::string& message) { Write(Level::Warn, message); }
void Log::Error(const std::string& message) { Write(Level::Error, message); }

bool Log::WarnOnce(const std::string& key, const std::string& message) {
    {
        std::lock_guard lock(g_mutex);
        if (!S().seen.insert(key).second) return false;
    }
    // Outside the lock, because Write takes the same mutex.
    Warn(message);
    return true;
}

// A line already past its copy in Write can still reach the previous sink after this returns.
void Log::SetSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    S().sink = std::move(sink);
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(g_mutex);
    S().quiet = quiet;
}

void Log::SetThreshold(Level least) {
    std::lock_guard lock(g_mutex);
    S().least = least;
}

void Log::ResetOnce() {
    std::lock_guard lock(g_mutex);
    S().seen.clear();
}

} // namespace engine
