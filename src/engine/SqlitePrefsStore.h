#pragma once

#include "engine/Prefs.h"

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Stored settings in one SQLite file, table prefs(key, kind, value). Every write is its own transaction,
// journalled and synced before it returns, so a crash or power loss leaves the old or the new value.
class SqlitePrefsStore : public PrefsStore {
public:
    // Opens (or creates) `file`; nullptr with `error` set when it cannot be used. A file that is not a
    // readable settings database is moved aside (to `file` + ".damaged") and a fresh one is started.
    static std::unique_ptr<SqlitePrefsStore> Open(const std::string& file, std::string& error);
    ~SqlitePrefsStore() override;

    bool LoadAll(std::map<std::string, PrefValue>& out) override;
    bool Write(const std::string& key, const PrefValue& value) override;
    bool Remove(const std::string& key) override;

private:
    SqlitePrefsStore() = default;
    bool Prepare(std::string& error);
    void Report(const char* what) const;

    sqlite3* _db = nullptr;
    sqlite3_stmt* _write = nullptr;
    sqlite3_stmt* _remove = nullptr;
    std::string _file;
};

} // namespace engine
