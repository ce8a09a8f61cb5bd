#include "engine/SqlitePrefsStore.h"

#include "engine/Log.h"
#include "engine/SqlitePageReader.h"

#include <sqlite3.h>

#include <filesystem>

namespace engine {

namespace {
// The value column has no declared type, so SQLite keeps integers, floats and text as they were
// bound, which RowValue relies on when it compares types.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";

// Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff is 11, SQLITE_CORRUPT.
bool IsDamaged(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Moves a damaged file (and its journal) out of the way under a name not yet taken, keeping it for rescue.
bool MoveAside(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string target = file + ".damaged";
    for (int n = 2; fs::exists(target, ec); ++n) target = file + ".damaged" + std::to_string(n);
    // The main file goes first: if it cannot be moved, the journal files stay with it.
    fs::rename(file, target, ec);
    if (ec) return false;
    for (const char* side : {"-wal", "-shm"}) {
        // SQLite pairs these files with a database by name, so one left behind would be taken for
        // the fresh file's. The remove covers a failed rename; errors are ignored because the
        // files need not exist.
        fs::rename(file + side, target + side, ec);
        fs::remove(file + side, ec);
    }
    Log::Warn("stored settings in " + file + " were damaged; kept them as " + target);
    return true;
}

void CloseDb(sqlite3*& db) {
    sqlite3_close(db);
    db = nullptr;
}

// Reads every page: "ok" from quick_check, or SQLITE_CORRUPT. The table count alone is answered from the key
// index and would pass a file whose table pages are damaged.
int CheckPages(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &check, nullptr);
    if (rc != SQLITE_OK) return rc;
    // One step is enough, since the first row is either "ok" or a fault. A step that fails keeps
    // its own code, so a lock is not mistaken for damage.
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        rc = text && std::string(text) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    }
    sqlite3_finalize(check);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// One attempt at opening the file; the SQLite result code on failure. `flags` choose writing or reading.
int TryOpen(const std::string& uri, int flags, const SqlitePrefsStore::Options& o, sqlite3*& db,
            std::string& error) {
    // SQLite can hand back a connection even when opening fails, so the failure path below takes
    // its message and then closes it, leaving db null.
    int rc = sqlite3_open_v2(uri.c_str(), &db, flags | SQLITE_OPEN_URI, o.vfs);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, o.busyMs);
        // A read-only connection skips the schema, which would have to write.
        if (flags & SQLITE_OPEN_READWRITE) rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = CheckPages(db);
    }
    if (rc != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        // CheckPages can report corruption while SQLite itself has no error to describe, so its
        // message is replaced.
        if ((rc & 0xff) == SQLITE_CORRUPT && error == "not an error") error = "damaged pages";
        CloseDb(db);
    }
    return rc;
}

// Escapes the characters that mean something in a URI: '#' is 0x23 and becomes "%23". Unescaped, a
// '?' in a file name would start the query.
std::string Uri(const std::string& file, const char* query) {
    std::string uri = "file:";
    for (const char c : file) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(c >> 4) & 15];
            uri += hex[c & 15];
        } else {
            uri += c;
        }
    }
    return uri + query;
}

// The value of one row, or nothing when its kind and value do not agree.
bool RowValue(sqlite3_stmt* row, PrefValue& out) {
    // The kind is the variant index that Write stores: 0 int, 1 float, 2 string. Reordering
    // PrefValue's alternatives would make existing files unreadable.
    const int kind = sqlite3_column_int(row, 1);
    const int type = sqlite3_column_type(row, 2);
    if (kind == 0 && type == SQLITE_INTEGER) {
        out = static_cast<int>(sqlite3_column_int64(row, 2));
    } else if (kind == 1 && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        out = static_cast<float>(sqlite3_column_double(row, 2));
    } else if (kind == 2 && type == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        // The byte count keeps text with embedded zero bytes whole.
        out = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 2)));
    } else {
        return false;
    }
    return true;
}

std::string RowKey(sqlite3_stmt* row) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
}

// Whether a text read from a damaged file can be what the game wrote: its texts are UTF-8 without NUL. A
// lost page of a long value reads back as zeros or noise, which the backup's copy should replace.
bool Plausible(const PrefValue& value) {
    const std::string* text = std::get_if<std::string>(&value);
    if (!text) return true;
    for (size_t i = 0; i < text->size();) {
        const auto c = static_cast<unsigned char>((*text)[i]);
        const size_t length = c == 0 ? 0 : c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text->size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>((*text)[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// Steps one query to its end or to its first fault; keys already read keep their first value. Reading a
// damaged file, texts that are unlikely to be what the game wrote go to `doubtful` instead (when given).
int ReadRows(sqlite3* db, const char* sql, std::map<std::string, PrefValue>& out, const std::string& file,
             std::map<std::string, PrefValue>* doubtful = nullptr) {
    sqlite3_stmt* read = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &read, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
        const std::string key = RowKey(read);
        PrefValue value;
        if (!RowValue(read, value))
            Log::Warn("stored settings: ignoring the unreadable value of \"" + key + "\" in " + file);
        else if (doubtful && !Plausible(value))
            doubtful->emplace(key, std::move(value));
        else
            out.emplace(key, std::move(value));
    }
    sqlite3_finalize(read);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}
} // namespace

void SqlitePrefsStore::Salvage(sqlite3* db, std::map<std::string, PrefValue>& out,
                               std::map<std::string, PrefValue>& doubtful) {
    static const char* const scans[] = {
        "SELECT key, kind, value FROM prefs NOT INDEXED ORDER BY rowid;",
        "SELECT key, kind, value FROM prefs NOT INDEXED ORDER BY rowid DESC;",
        "SELECT key, kind, value FROM prefs INDEXED BY sqlite_autoindex_prefs_1 WHERE key >= '' ORDER BY "
        "key;",
        "SELECT key, kind, value FROM prefs INDEXED BY sqlite_autoindex_prefs_1 WHERE key >= '' ORDER BY key "
        "DESC;",
    };
    for (const char* sql : scans)
        ReadRows(db, sql, out, sqlite3_db_filename(db, "main"), &doubtful);
}

size_t SqlitePrefsStore::SalvagePages(const std::string& file, const std::string& log, bool anyLeaf,
                                      std::map<std::string, PrefValue>& out,
                                      std::map<std::string, PrefValue>& doubtful) {
    const SqlitePageReader reader(file, log);
    // The table is the first thing made in a fresh store, so its tree starts at page 2.
    constexpr uint32_t tableRoot = 2;
    size_t added = 0;
    for (const SqlitePageReader::Row& row : anyLeaf ? reader.AllLeafRows() : reader.TableRows(tableRoot)) {
        const auto* key = row.size() == 3 ? std::get_if<std::string>(&row[0]) : nullptr;
        const auto* kind = row.size() == 3 ? std::get_if<int64_t>(&row[1]) : nullptr;
        if (!key || !kind) continue;
        PrefValue value;
        if (*kind == 0 && std::holds_alternative<int64_t>(row[2]))
            value = static_cast<int>(std::get<int64_t>(row[2]));
        else if (*kind == 1 && std::holds_alternative<double>(row[2]))
            value = static_cast<float>(std::get<double>(row[2]));
        else if (*kind == 1 && std::holds_alternative<int64_t>(row[2]))
            value = static_cast<float>(std::get<int64_t>(row[2]));
        else if (*kind == 2 && std::holds_alternative<std::string>(row[2]))
            value = std::get<std::string>(row[2]);
        else
            continue;
        if (!Plausible(value))
            doubtful.emplace(*key, std::move(value));
        else
            added += out.emplace(*key, std::move(value)).second;
    }
    return added;
}

// Each source adds only keys the ones before it did not give. The table's own tree, walked from its root
// page, is the same data SQLite reads, so it comes first; then the last backup; then, last resort, any
// table page of the file (which may hold rows no longer in use).
void SqlitePrefsStore::Rescue(sqlite3* damaged) {
    // Texts that are unlikely to be what the game wrote (zeros or noise where a page of a long value was
    // lost) count only when no source has the key otherwise.
    std::map<std::string, PrefValue> doubtful;
    if (damaged) Salvage(damaged, _salvaged, doubtful);
    const size_t readable = _salvaged.size();
    const size_t fromTree = SalvagePages(_file, KeptLog(_file), false, _salvaged, doubtful);
    const size_t fromBackup = RescueBackup();
    const size_t fromLeaves = SalvagePages(_file, KeptLog(_file), true, _salvaged, doubtful);
    for (auto& [key, value] : doubtful)
        if (_salvaged.emplace(key, std::move(value)).second)
            Log::Warn("stored settings: \"" + key + "\" is rescued as it reads, though it looks damaged");
    _pieced = fromTree + fromLeaves > 0;
    if (!fromBackup) _restoredMoment.clear();
    Log::Warn("stored settings: " + std::to_string(_salvaged.size()) + " values rescued from " + _file + " (" +
              std::to_string(readable) + " read by SQLite, " + std::to_string(fromTree + fromLeaves) +
              " from its pages, " + std::to_string(fromBackup) + " from the backup" +
              (fromBackup ? " taken at \"" + _restoredMoment + "\"" : std::string()) + ")");
}

size_t SqlitePrefsStore::RescueBackup() {
    const std::string backup = BackupFile(_file);
    std::error_code ec;
    if (!std::filesystem::exists(backup, ec)) return 0;
    sqlite3* db = nullptr;
    size_t added = 0;
    if (sqlite3_open_v2(Uri(backup, "?mode=ro").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                        _options.vfs) == SQLITE_OK) {
        std::map<std::string, PrefValue> rows;
        if (ReadRows(db, "SELECT key, kind, value FROM prefs;", rows, backup) != SQLITE_OK)
            Log::Warn("stored settings: the backup " + backup + " is damaged too; what it gave is used");
        for (auto& [key, value] : rows)
            added += _salvaged.emplace(key, std::move(value)).second;
        sqlite3_stmt* moment = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT moment FROM backup_moment;", -1, &moment, nullptr) == SQLITE_OK &&
            sqlite3_step(moment) == SQLITE_ROW)
            _restoredMoment = RowKey(moment);
        sqlite3_finalize(moment);
    }
    sqlite3_close(db);
    return added;
}

bool SqlitePrefsStore::Backup(const std::string& moment) {
    namespace fs = std::filesystem;
    const std::string target = BackupFile(_file), part = target + ".part";
    std::error_code ec;
    fs::remove(part, ec);
    sqlite3* copy = nullptr;
    bool ok = _db && sqlite3_open_v2(Uri(part, "").c_str(), &copy,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI,
                                     _options.vfs) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", _db, "main");
        ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
    }
    // A plain journal, synced: the copy is one file, whole once its last commit returns.
    sqlite3_stmt* note = nullptr;
    ok = ok &&
         sqlite3_exec(copy,
                      "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                      "CREATE TABLE IF NOT EXISTS backup_moment(moment TEXT); DELETE FROM backup_moment;",
                      nullptr, nullptr, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(copy, "INSERT INTO backup_moment(moment) VALUES(?1);", -1, &note, nullptr) ==
             SQLITE_OK &&
         sqlite3_bind_text(note, 1, moment.data(), static_cast<int>(moment.size()), SQLITE_TRANSIENT) ==
             SQLITE_OK &&
         sqlite3_step(note) == SQLITE_DONE;
    sqlite3_finalize(note);
    if (!ok && copy) Log::WarnOnce("prefs:backup:" + _file, "stored settings: cannot back up " + _file + ": " +
                                                                 sqlite3_errmsg(copy));
    sqlite3_close(copy);
    if (ok) {
        fs::rename(part, target, ec);
        if (ec)
            Log::WarnOnce("prefs:backup:" + _file,
                          "stored settings: cannot back up " + _file + ": " + ec.message());
        ok = !ec;
    }
    if (!ok) fs::remove(part, ec);
    return ok;
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::string& file, std::string& error) {
    return Open(file, error, Options{});
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::string& file, std::string& error,
                                                         Options options) {
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore());
    store->_file = file;
    store->_options = options;
    const int writing = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // A file of no bytes is no new install: it is what is left of a store, treated as a damaged one.
    namespace fs = std::filesystem;
    std::error_code ec;
    // With a backup it is rescued from it; without one (a first start cut short leaves no more) a new store
    // begins in it, and the player is told.
    const bool empty = fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0;
    const bool restorable = empty && fs::exists(BackupFile(file), ec);
    if (empty)
        Log::Warn("stored settings: " + file + " is empty (0 bytes); " +
                  (restorable ? "it is restored from its backup" : "there is no backup, so a new store begins"));
    if (empty && !restorable) store->_outcome = Outcome::wasEmpty;
    fs::remove(KeptLog(file), ec);
    if (fs::file_size(file + "-wal", ec) > 32 && !ec) fs::copy_file(file + "-wal", KeptLog(file), ec);
    int rc = restorable ? SQLITE_NOTADB : TryOpen(Uri(file, ""), writing, options, store->_db, error);
    if (IsDamaged(rc)) {
        // Whatever rows can still be read are carried into the fresh store.
        sqlite3* damaged = nullptr;
        if (sqlite3_open_v2(Uri(file, "?mode=ro").c_str(), &damaged, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                            options.vfs) != SQLITE_OK) {
            sqlite3_close(damaged);
            damaged = nullptr;
        }
        store->Rescue(damaged);
        sqlite3_close(damaged);
        if (MoveAside(file)) rc = TryOpen(Uri(file, ""), writing, options, store->_db, error);
        store->_outcome = store->_salvaged.empty() ? Outcome::setAside : Outcome::salvaged;
        store->_servesSalvage = true;
    }
    fs::remove(KeptLog(file), ec);
    if (rc != SQLITE_OK && !IsDamaged(rc)) {
        // Readable but not writable: a read-only folder, a lock held elsewhere, a full disk. Read what is
        // there (without locks when even a reader cannot get one) and keep trying to write later.
        const std::string why = error;
        for (const char* query : {"?mode=ro", "?immutable=1"}) {
            if (TryOpen(Uri(file, query), SQLITE_OPEN_READONLY, options, store->_db, error) == SQLITE_OK) {
                store->_readOnly = true;
                store->_outcome = Outcome::readOnly;
                Log::Warn("stored settings: " + file + " cannot be written (" + why +
                          "); it is read, and changes are kept in memory until it can be");
                return store;
            }
        }
        error = why;
    }
    if (rc != SQLITE_OK) {
        error = file + ": " + error;
        return nullptr;
    }
    if (!store->Prepare()) {
        error = file + ": " + sqlite3_errmsg(store->_db);
        return nullptr;
    }
    return store;
}

// The upsert lets one statement serve both new and existing keys. This must run once for each
// writable connection, after Finalize when an earlier one is replaced.
bool SqlitePrefsStore::Prepare() {
    const char* write = "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value;";
    return sqlite3_prepare_v2(_db, write, -1, &_write, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(_db, "DELETE FROM prefs WHERE key = ?1;", -1, &_remove, nullptr) == SQLITE_OK;
}

void SqlitePrefsStore::Finalize() {
    sqlite3_finalize(_write);
    sqlite3_finalize(_remove);
    _write = _remove = nullptr;
}

SqlitePrefsStore::~SqlitePrefsStore() {
    // sqlite3_close refuses to close a connection that still has unfinalized statements.
    Finalize();
    sqlite3_close(_db);
}

// Once per kind of failure and file: a full disk must not flood the log with one line per write.
void SqlitePrefsStore::Report(const char* what) const {
    Log::WarnOnce(std::string("prefs:") + what + ":" + _file, std::string("stored settings: ") + what +
                                                                  " failed in " + _file + ": " +
                                                                  sqlite3_errmsg(_db));
}

bool SqlitePrefsStore::Writable() {
    if (!_readOnly) return true;
    sqlite3* db = nullptr;
    std::string error;
    // The new connection is opened beside the old one and swapped in only on success, so a failed
    // attempt leaves the store readable.
    if (TryOpen(Uri(_file, ""), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, _options, db, error) !=
        SQLITE_OK) {
        Log::WarnOnce("prefs:reopen:" + _file,
                      "stored settings: " + _file + " still cannot be written (" + error + ")");
        return false;
    }
    Finalize();
    sqlite3_close(_db);
    _db = db;
    _readOnly = false;
    if (Prepare()) return true;
    Report("preparing");
    // Marked read-only again, so the next write starts over from the reopen.
    _readOnly = true;
    return false;
}

// Rows read before a fault stay in out even when the result is false. Inserting into a map keeps
// existing entries, so a rescued value does not replace one read from the file.
bool SqlitePrefsStore::LoadAll(std::map<std::string, PrefValue>& out) {
    const int rc = ReadRows(_db, "SELECT key, kind, value FROM prefs;", out, _file);
    if (rc != SQLITE_OK) Report("reading");
    // Rows rescued from a damaged file are served once; the settings write them into the fresh file.
    if (_servesSalvage) out.insert(_salvaged.begin(), _salvaged.end());
    _servesSalvage = false;
    _salvaged.clear();
    return rc == SQLITE_OK;
}

bool SqlitePrefsStore::Write(const std::string& key, const PrefValue& value) {
    if (!Writable()) return false;
    sqlite3_reset(_write);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
    sqlite3_bind_text(_write, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(_write, 2, static_cast<int>(value.index()));
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int64(_write, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(_write, 3, *f);
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(_write, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    // No transaction is open around the step, so SQLite commits this row by itself before
    // reporting SQLITE_DONE.
    const bool ok = sqlite3_step(_write) == SQLITE_DONE;
    if (!ok) Report("writing");
    sqlite3_reset(_write);
    // Drops the bound copies, so a long string is not held until the next write.
    sqlite3_clear_bindings(_write);
    return ok;
}

bool SqlitePrefsStore::WriteUnflushed(const std::string& key, const PrefValue& value) {
    if (!Writable()) return false;
    sqlite3_exec(_db, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    const bool ok = Write(key, value);
    sqlite3_exec(_db, "PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    return ok;
}

bool SqlitePrefsStore::Remove(const std::string& key) {
    if (!Writable()) return false;
    sqlite3_reset(_remove);
    sqlite3_bind_text(_remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // Deleting a key that is not there also ends in SQLITE_DONE and counts as success.
    const bool ok = sqlite3_step(_remove) == SQLITE_DONE;
    if (!ok) Report("deleting");
    sqlite3_reset(_remove);
    return ok;
}

// Callers get the base type, so this is where the SQLite store is chosen for the PrefsStore
// interface.
std::unique_ptr<PrefsStore> PrefsStore::OpenIn(const std::string& folder, std::string& error) {
    return SqlitePrefsStore::Open((std::filesystem::path(folder) / "prefs.sqlite").string(), error);
}

} // namespace engine
