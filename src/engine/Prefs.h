#pragma once

#include <memory>
#include <string>

namespace engine {

// Where stored settings live. The game uses SQLite in the user's data folder; tests use a temporary folder.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;
    virtual bool Has(const std::string& key) = 0;
    virtual bool Read(const std::string& key, std::string& value) = 0;
    // One durable write: either the whole new value is stored or the old one stays.
    virtual bool Write(const std::string& key, const std::string& value) = 0;
    virtual bool Remove(const std::string& key) = 0;
};

// The stored settings: ints, floats and strings by key, like an engine's player preferences.
// A missing key, or a value of another kind, reads as the default.
class Prefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);

    // Opens the SQLite store in `folder` (created if missing); false with a logged reason on failure,
    // in which case settings are kept in memory for this session.
    static bool Open(const std::string& folder);
    // The default folder: $XDG_DATA_HOME/soulstair or ~/.local/share/soulstair.
    static std::string DefaultFolder();
    // Keeps settings in memory only (tools that must not write settings).
    static void UseMemory();
    static void Close();
};

} // namespace engine
