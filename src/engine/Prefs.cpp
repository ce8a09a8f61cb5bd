#include "engine/Prefs.h"

#include "engine/Log.h"
#include "engine/SqlitePrefsStore.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {
struct PrefsState {
    std::unique_ptr<PrefsStore> store;  // nullptr: memory only
    std::map<std::string, PrefValue> values;
    uint64_t generation = 0;
};
PrefsState& S() {
    static auto* s = new PrefsState();  // never destroyed: components may read settings while the program exits
    return *s;
}

template <class T> T Get(const std::string& key, T defaultValue) {
    const auto it = S().values.find(key);
    if (it == S().values.end()) return defaultValue;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : defaultValue;
}

// Keeps the value for this session even when the store fails, so nothing set is lost while the game runs.
bool Set(const std::string& key, PrefValue value) {
    auto& s = S();
    const bool stored = !s.store || s.store->Write(key, value);
    s.values[key] = std::move(value);
    return stored;
}
} // namespace

int Prefs::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
float Prefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}

bool Prefs::SetInt(const std::string& key, int value) { return Set(key, value); }
bool Prefs::SetFloat(const std::string& key, float value) { return Set(key, value); }
bool Prefs::SetString(const std::string& key, const std::string& value) { return Set(key, value); }

bool Prefs::HasKey(const std::string& key) { return S().values.count(key) != 0; }

void Prefs::DeleteKey(const std::string& key) {
    auto& s = S();
    if (s.store && s.values.count(key)) s.store->Remove(key);
    s.values.erase(key);
}

bool Prefs::Open(const std::string& folder) {
    Close();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::Error("stored settings: cannot create " + folder + " (" + ec.message() +
                   "); settings are kept in memory for this session");
        return false;
    }
    std::string error;
    auto store = SqlitePrefsStore::Open((std::filesystem::path(folder) / "prefs.sqlite").string(), error);
    if (!store) {
        Log::Error("stored settings: " + error + "; settings are kept in memory for this session");
        return false;
    }
    UseStore(std::move(store));
    return true;
}

void Prefs::UseStore(std::unique_ptr<PrefsStore> store) {
    auto& s = S();
    s.values.clear();
    s.generation += 1;
    s.store = std::move(store);
    if (s.store) s.store->LoadAll(s.values);
}

std::string Prefs::DefaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return (std::filesystem::path(xdg) / "soulstair").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (std::filesystem::path(home) / ".local/share/soulstair").string();
    return "";
}

void Prefs::UseMemory() { UseStore(nullptr); }

bool Prefs::IsPersistent() { return S().store != nullptr; }

void Prefs::Close() { UseStore(nullptr); }

uint64_t Prefs::Generation() { return S().generation; }

} // namespace engine
