#pragma once

#include <string>

namespace engine {

// The browser's persistent storage: a folder of emscripten's file system kept in IndexedDB. The page
// fills it before the game starts (storage.js); every change of the stored settings copies it back.
class BrowserStorage {
  public:
    // The folder kept in IndexedDB (the same one storage.js mounts).
    static std::string Folder();
    // Copies the folder to IndexedDB in one transaction; a copy asked for while one runs follows it.
    static void Sync();
};

} // namespace engine
