#pragma once

#include <functional>
#include <string>

namespace engine {

// Diagnostic lines to stderr ("[warn] ..."). Safe to call from any thread.
class Log {
public:
    enum class Level { Info, Warn, Error };
    using Sink = std::function<void(Level, const std::string&)>;

    static void Info(const std::string& message);
    static void Warn(const std::string& message);
    static void Error(const std::string& message);
    // Logs a warning the first time `key` is seen, and nothing on later calls with the same key.
    // Returns true when it logged.
    static bool WarnOnce(const std::string& key, const std::string& message);

    // Sends lines to `sink` as well as to stderr (tests read what was logged); nullptr removes it.
    static void SetSink(Sink sink);
    // Silences stderr (tests that log on purpose); the sink still receives every line.
    static void SetQuiet(bool quiet);
    // Only lines of this level and above reach stderr (a headless tool keeps the news of every run to itself);
    // the sink still receives every line.
    static void SetThreshold(Level least);
    // Forgets the keys seen by WarnOnce.
    static void ResetOnce();
};

} // namespace engine
