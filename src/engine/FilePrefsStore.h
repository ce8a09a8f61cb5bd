#pragma once

#include "engine/Prefs.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

// Stored settings in one JSON file, for platforms without SQLite (the browser). Every write replaces the
// whole file through a temporary one renamed over it, so a write that returns leaves the new file and one
// cut short leaves the old. `afterWrite` runs after each change has reached the file (the browser copies
// the folder to its persistent storage then).
class FilePrefsStore : public PrefsStore {
  public:
    using AfterWrite = std::function<void()>;

    // Opens (or starts) `file`; nullptr with `error` set when its folder cannot be written. A file that is
    // not a readable settings document is moved aside (to `file` + ".damaged") and a fresh one is started.
    static std::unique_ptr<FilePrefsStore> Open(const std::string& file, std::string& error,
                                                AfterWrite afterWrite = nullptr);

    bool LoadAll(std::map<std::string, PrefValue>& out) override;
    bool Write(const std::string& key, const PrefValue& value) override;
    bool Remove(const std::string& key) override;
    Outcome OpenOutcome() const override { return _outcome; }

  private:
    FilePrefsStore() = default;
    bool Save();

    std::string _file;
    std::map<std::string, PrefValue> _values;
    AfterWrite _afterWrite;
    Outcome _outcome = Outcome::fine;
};

} // namespace engine
