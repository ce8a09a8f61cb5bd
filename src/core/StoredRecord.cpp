#include "core/StoredRecord.h"

#include "engine/Log.h"
#include "engine/Prefs.h"

void StoredRecord::SetAside(const std::string& key, const std::string& text, const std::string& reason) {
    const std::string backup = FreeBackupKey(key);
    // Only a backup the store has written replaces the original.
    if (!engine::Prefs::SetString(backup, text)) {
        engine::Log::Error("the stored '" + key + "' is damaged (" + reason + "); it could not be copied to '" +
                           backup + "', so it stays where it is and is not used");
        return;
    }
    engine::Prefs::DeleteKey(key);
    engine::Log::Error("the stored '" + key + "' is damaged (" + reason + "); it was kept under '" + backup +
                       "' and is not used");
}

std::string StoredRecord::FreeBackupKey(const std::string& key) {
    const std::string base = key + ".damaged";
    std::string candidate = base;
    for (int n = 2; engine::Prefs::HasKey(candidate); ++n) candidate = base + "." + std::to_string(n);
    return candidate;
}
