#include "engine/Prefs.h"

#include "engine/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

namespace engine {

namespace {
struct PrefsState {
    std::unique_ptr<PrefsStore> store;  // nullptr: memory only
    std::map<std::string, PrefValue> values;
    // Changes the store refused, by key: a value to write, or nothing for a removal.
    std::map<std::string, std::optional<PrefValue>> pending;
    std::set<PrefsNotice> told;
    std::vector<PrefsNotice> notices;
    Prefs::Observer observer;
    uint64_t generation = 0;
    uint64_t changes = 0;  // of any value: what is worked out from the settings is up to date while it stays
    std::string folder; // of the store opened by Open ("" for one plugged in by UseStore)
    std::string backupMoment;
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

// One change, tried twice: a lock held for a moment or a write cut short often passes the second time.
bool Store(const std::string& key, const std::optional<PrefValue>& value, bool waitForDisk = true) {
    auto& store = *S().store;
    const PrefValue* v = value ? &*value : nullptr;
    if (S().observer) S().observer(key, v, false);
    for (int attempt = 0; attempt < 2; ++attempt)
        if (!value ? store.Remove(key) : waitForDisk ? store.Write(key, *value) : store.WriteUnflushed(key, *value)) {
            if (S().observer) S().observer(key, v, true);
            return true;
        }
    return false;
}

// Writes every change still pending; false when some stay pending (the player is told once).
bool Flush() {
    auto& s = S();
    if (!s.store) s.pending.clear();
    for (auto it = s.pending.begin(); it != s.pending.end();)
        it = Store(it->first, it->second) ? s.pending.erase(it) : std::next(it);
    if (s.pending.empty()) return true;
    Prefs::Notify(PrefsNotice::cannotSave);
    return false;
}

// Beside the store: the keys the last session could not store before it closed, one a line.
std::filesystem::path UnsavedNote(const std::string& folder) {
    return std::filesystem::path(folder) / "prefs-unsaved.txt";
}

// The last try before the store goes: whatever still fails is logged by key and noted for the next start.
void LastTry() {
    auto& s = S();
    if (!s.store || s.pending.empty() || Flush()) return;
    std::string keys;
    for (const auto& [key, value] : s.pending)
        keys += (keys.empty() ? "" : ", ") + key;
    Log::Error("stored settings: " + std::to_string(s.pending.size()) +
               " changes could not be stored before closing, after a last try: " + keys);
    if (s.folder.empty()) return;
    std::ofstream note(UnsavedNote(s.folder), std::ios::app);
    for (const auto& [key, value] : s.pending)
        note << key << '\n';
    note.flush();
    if (!note) Log::Error("stored settings: cannot even note this beside the store, in " + s.folder);
}

// A note left by a session that closed with changes unstored: logged, told once, and removed.
void ReadUnsavedNote() {
    const auto file = UnsavedNote(S().folder);
    std::ifstream in(file);
    if (!in) return;
    std::string keys, key;
    while (std::getline(in, key))
        keys += (keys.empty() ? "" : ", ") + key;
    in.close();
    Log::Warn("stored settings: the last session closed with changes it could not store: " + keys);
    Prefs::Notify(PrefsNotice::unsavedAtClose);
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

// Keeps the value for this session even when the store fails, so nothing set is lost while the game runs.
bool Set(const std::string& key, PrefValue value, bool waitForDisk = true) {
    auto& s = S();
    s.pending[key] = value;
    s.values[key] = std::move(value);
    ++s.changes;
    if (!waitForDisk && s.store && Store(key, s.pending[key], false)) s.pending.erase(key);
    Flush();
    return s.pending.count(key) == 0;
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
bool Prefs::SetStringSoon(const std::string& key, const std::string& value) { return Set(key, value, false); }

bool Prefs::Flush() { return engine::Flush(); }

bool Prefs::Backup(const std::string& moment) {
    return S().store && S().store->Backup(moment);
}

bool Prefs::HasKey(const std::string& key) { return S().values.count(key) != 0; }

void Prefs::DeleteKey(const std::string& key) {
    auto& s = S();
    if (s.store && (s.values.count(key) || s.pending.count(key))) s.pending[key] = std::nullopt;
    if (s.values.erase(key)) ++s.changes;
    Flush();
}

bool Prefs::Open(const std::string& folder) {
    Close();
    if (folder.empty()) {
        Log::Error(
            "stored settings: no folder to keep them in (neither HOME nor XDG_DATA_HOME names an absolute "
            "folder); settings are kept in memory for this session");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::Error("stored settings: cannot create " + folder + " (" + ec.message() +
                   "); settings are kept in memory for this session");
        return false;
    }
    std::string error;
    auto store = PrefsStore::OpenIn(folder, error);
    if (!store) {
        Log::Error("stored settings: " + error + "; settings are kept in memory for this session");
        Notify(PrefsNotice::cannotOpen);
        return false;
    }
    UseStore(std::move(store), folder);
    return true;
}

std::string Prefs::Folder() { return S().folder; }

void Prefs::UseStore(std::unique_ptr<PrefsStore> store, const std::string& folder) {
    auto& s = S();
    s.values.clear();
    ++s.changes;
    s.pending.clear();
    s.told.clear();
    s.notices.clear();
    s.generation += 1;
    s.folder = store ? folder : "";
    s.backupMoment.clear();
    s.store = std::move(store);
    if (!s.store) return;
    if (!s.folder.empty()) ReadUnsavedNote();
    if (!s.store->LoadAll(s.values)) Notify(PrefsNotice::salvaged);
    switch (s.store->OpenOutcome()) {
    case PrefsStore::Outcome::fine:
        break;
    case PrefsStore::Outcome::salvaged:
        // The rescued values go into the fresh store as ordinary changes; the player is told where the
        // progress comes from.
        for (const auto& [key, value] : s.values)
            s.pending[key] = value;
        s.backupMoment = s.store->RestoredMoment();
        Notify(!s.backupMoment.empty()         ? PrefsNotice::restoredFromBackup
               : s.store->PiecedFromPages() ? PrefsNotice::piecedFromPages
                                              : PrefsNotice::salvaged);
        Flush();
        break;
    case PrefsStore::Outcome::setAside:
        Notify(PrefsNotice::setAside);
        break;
    case PrefsStore::Outcome::readOnly:
        Notify(PrefsNotice::cannotSave);
        break;
    case PrefsStore::Outcome::wasEmpty:
        Notify(PrefsNotice::wasEmpty);
        break;
    }
}

std::string Prefs::DefaultFolder() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && std::filesystem::path(xdg).is_absolute())
        return (std::filesystem::path(xdg) / "soulstair").string();
    const char* home = std::getenv("HOME");
    if (home && std::filesystem::path(home).is_absolute())
        return (std::filesystem::path(home) / ".local/share/soulstair").string();
    return "";
}

void Prefs::UseMemory() { UseStore(nullptr); }

bool Prefs::IsPersistent() { return S().store != nullptr; }

void Prefs::Close() {
    LastTry();
    UseStore(nullptr);
}

uint64_t Prefs::Generation() {
    return S().generation;
}

uint64_t Prefs::Changes() { return S().changes; }

std::string Prefs::BackupMoment() {
    return S().backupMoment;
}

size_t Prefs::PendingWrites() {
    return S().pending.size();
}

void Prefs::Notify(PrefsNotice notice) {
    if (S().told.insert(notice).second) S().notices.push_back(notice);
}

void Prefs::SetObserver(Observer observer) { S().observer = std::move(observer); }

bool Prefs::HasNotices() { return !S().notices.empty(); }

std::vector<PrefsNotice> Prefs::TakeNotices() {
    std::vector<PrefsNotice> out;
    out.swap(S().notices);
    return out;
}

} // namespace engine
