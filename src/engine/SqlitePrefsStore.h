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
    struct Options {
        const char* vfs = nullptr; // SQLite's own file layer unless a test puts faults in
        int busyMs = 2000;         // how long a write waits for a lock held by another program
    };

    // Opens (or creates) `file`; nullptr with `error` set when it cannot be used at all. Every page is read
    // at open: a damaged file has every row that can still be read copied into a fresh store, and is moved
    // aside (to `file` + ".damaged"). A file that can be read but not written (read-only folder, a lock held
    // by another program, a full disk) is opened for reading; each later write tries to open it for writing.
    static std::unique_ptr<SqlitePrefsStore> Open(const std::string& file, std::string& error);
    static std::unique_ptr<SqlitePrefsStore> Open(const std::string& file, std::string& error,
                                                  Options options);
    ~SqlitePrefsStore() override;

    bool LoadAll(std::map<std::string, PrefValue>& out) override;
    bool Write(const std::string& key, const PrefValue& value) override;
    // In the write-ahead log without syncing it: the log keeps commits in order, so the next synced commit (any
    // ordinary write) makes this one durable too, and a power loss before it loses only unsynced commits.
    bool WriteUnflushed(const std::string& key, const PrefValue& value) override;
    bool Remove(const std::string& key) override;
    Outcome OpenOutcome() const override { return _outcome; }
    std::string RestoredMoment() const override { return _restoredMoment; }
    bool PiecedFromPages() const override { return _pieced; }
    // Copies the store with SQLite's backup API into `file` + ".backup.part", then renames it over
    // `file` + ".backup": the backup on disk is always a whole one.
    bool Backup(const std::string& moment) override;
    static std::string BackupFile(const std::string& file) { return file + ".backup"; }

    // Every row that can still be read from a possibly damaged database: the table walked both ways without
    // its index, then through its key index both ways; a scan that meets a damaged page stops there. Texts
    // that look damaged (a NUL, or not UTF-8) go to `doubtful`.
    static void Salvage(sqlite3* db, std::map<std::string, PrefValue>& out,
                        std::map<std::string, PrefValue>& doubtful);
    // The rows a page reader decodes from the file's table pages (its first page not needed): walked from
    // the table's root page, or, with `anyLeaf`, from every table leaf page. Keys in `out` keep their value;
    // the number of rows added is returned.
    static size_t SalvagePages(const std::string& file, const std::string& log, bool anyLeaf,
                               std::map<std::string, PrefValue>& out, std::map<std::string, PrefValue>& doubtful);
    // Where the log a game left when it did not close is kept while the file opens: SQLite drops a log it
    // cannot use (as with a damaged first page) once it closes the file.
    static std::string KeptLog(const std::string& file) { return file + "-wal.kept"; }

  private:
    SqlitePrefsStore() = default;
    bool Prepare();
    void Finalize();
    // Read-only stores try to become writable before each write.
    bool Writable();
    void Report(const char* what) const;

    sqlite3* _db = nullptr;
    sqlite3_stmt* _write = nullptr;
    sqlite3_stmt* _remove = nullptr;
    std::string _file;
    Options _options;
    bool _readOnly = false;
    Outcome _outcome = Outcome::fine;
    // A damaged (or empty) file: its readable rows, then the backup's, then its pages', into `_salvaged`.
    void Rescue(sqlite3* damaged);
    size_t RescueBackup();

    std::map<std::string, PrefValue> _salvaged; // what a damaged file gave, served once by LoadAll
    bool _servesSalvage = false;
    std::string _restoredMoment;
    bool _pieced = false;
};

} // namespace engine
