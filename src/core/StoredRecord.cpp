#include "core/StoredRecord.h"

#include "engine/Log.h"
#include "engine/Prefs.h"

#include <map>

namespace {
// Damaged texts left under their key because the store could not copy them aside, by key.
std::map<std::string, std::string>& Stuck() {
    static auto* stuck = new std::map<std::string, std::string>();  // never destroyed: saves may run at exit
    return *stuck;
}
} // namespace

void StoredRecord::SetAside(const std::string& key, const std::string& text, const std::string& reason) {
    const std::string backup = FreeBackupKey(key);
    // Only a backup the store has written replaces the original.
    if (!engine::Prefs::SetString(backup, text)) {
        engine::Prefs::DeleteKey(backup);
        Stuck()[key] = text;
        engine::Log::Error("the stored '" + key + "' is damaged (" + reason + "); it could not be copied to '" +
                           backup + "', so it stays where it is and is not used");
        return;
    }
    engine::Prefs::DeleteKey(key);
    Stuck().erase(key);
    engine::Prefs::Notify(engine::PrefsNotice::setAside);
    engine::Log::Error("the stored '" + key + "' is damaged (" + reason + "); it was kept under '" + backup +
                       "' and is not used");
}

bool StoredRecord::MayOverwrite(const std::string& key) {
    const auto it = Stuck().find(key);
    if (it == Stuck().end()) return true;
    // Replaced or removed since (another settings store, a deliberate delete): nothing left to keep.
    if (!engine::Prefs::HasKey(key) || engine::Prefs::GetString(key) != it->second) {
        Stuck().erase(it);
        return true;
    }
    const std::string text = it->second;
    SetAside(key, text, "as read earlier");
    return Stuck().count(key) == 0;
}

std::string StoredRecord::FreeBackupKey(const std::string& key) {
    const std::string base = key + ".damaged";
    std::string candidate = base;
    for (int n = 2; engine::Prefs::HasKey(candidate); ++n) candidate = base + "." + std::to_string(n);
    return candidate;
}
