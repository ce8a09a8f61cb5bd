#include "engine/web/BrowserStorage.h"

#include "engine/FilePrefsStore.h"

#include <emscripten/emscripten.h>

#include <filesystem>

namespace engine {

std::string BrowserStorage::Folder() {
    return "/persist";
}

void BrowserStorage::Sync() {
    EM_ASM({
        if (Module.soulstairSync) Module.soulstairSync();
    });
}

// In the browser the stored settings are one JSON file in the persistent folder, copied to IndexedDB
// after every write.
std::unique_ptr<PrefsStore> PrefsStore::OpenIn(const std::string& folder, std::string& error) {
    return FilePrefsStore::Open((std::filesystem::path(folder) / "prefs.json").string(), error,
                                [] { BrowserStorage::Sync(); });
}

} // namespace engine
