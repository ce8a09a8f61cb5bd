#include "engine/SqlitePrefsStore.h"

#include "engine/Log.h"

#include <sqlite3.h>

#include <filesystem>

namespace engine {

namespace {
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";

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
    fs::rename(file, target, ec);
    if (ec) return false;
    for (const char* side : {"-wal", "-shm"}) {
        fs::remove(file + side, ec);
    }
    Log::Warn("stored settings in " + file + " were damaged; kept them as " + target + " and started afresh");
    return true;
}

// One attempt at opening the file and making sure the table is there; the SQLite result code on failure.
int TryOpen(const std::string& file, sqlite3*& db, std::string& error) {
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 2000);
        rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
        // A readable table proves the file is a database, not merely a file SQLite has not looked into yet.
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "SELECT count(*) FROM prefs;", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        db = nullptr;
    }
    return rc;
}
} // namespace

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::string& file, std::string& error) {
    sqlite3* db = nullptr;
    int rc = TryOpen(file, db, error);
    if (IsDamaged(rc) && MoveAside(file)) rc = TryOpen(file, db, error);
    if (rc != SQLITE_OK) {
        error = file + ": " + error;
        return nullptr;
    }
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore());
    store->_db = db;
    store->_file = file;
    if (!store->Prepare(error)) return nullptr;
    return store;
}

bool SqlitePrefsStore::Prepare(std::string& error) {
    const char* write =
        "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value;";
    if (sqlite3_prepare_v2(_db, write, -1, &_write, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(_db, "DELETE FROM prefs WHERE key = ?1;", -1, &_remove, nullptr) != SQLITE_OK) {
        error = _file + ": " + sqlite3_errmsg(_db);
        return false;
    }
    return true;
}

SqlitePrefsStore::~SqlitePrefsStore() {
    sqlite3_finalize(_write);
    sqlite3_finalize(_remove);
    sqlite3_close(_db);
}

// Once per kind of failure and file: a full disk must not flood the log with one line per write.
void SqlitePrefsStore::Report(const char* what) const {
    Log::WarnOnce(std::string("prefs:") + what + ":" + _file,
                  std::string("stored settings: ") + what + " failed in " + _file + ": " + sqlite3_errmsg(_db));
}

bool SqlitePrefsStore::LoadAll(std::map<std::string, PrefValue>& out) {
    sqlite3_stmt* read = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT key, kind, value FROM prefs;", -1, &read, nullptr) != SQLITE_OK) {
        Report("reading");
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(read, 0)));
        const int kind = sqlite3_column_int(read, 1);
        const int type = sqlite3_column_type(read, 2);
        if (kind == 0 && type == SQLITE_INTEGER) {
            out[key] = static_cast<int>(sqlite3_column_int64(read, 2));
        } else if (kind == 1 && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            out[key] = static_cast<float>(sqlite3_column_double(read, 2));
        } else if (kind == 2 && type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(read, 2));
            out[key] = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(read, 2)));
        } else {
            Log::Warn("stored settings: ignoring the unreadable value of \"" + key + "\" in " + _file);
        }
    }
    if (rc != SQLITE_DONE) Report("reading");
    sqlite3_finalize(read);
    return rc == SQLITE_DONE;
}

bool SqlitePrefsStore::Write(const std::string& key, const PrefValue& value) {
    sqlite3_reset(_write);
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
    const bool ok = sqlite3_step(_write) == SQLITE_DONE;
    if (!ok) Report("writing");
    sqlite3_reset(_write);
    sqlite3_clear_bindings(_write);
    return ok;
}

bool SqlitePrefsStore::Remove(const std::string& key) {
    sqlite3_reset(_remove);
    sqlite3_bind_text(_remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const bool ok = sqlite3_step(_remove) == SQLITE_DONE;
    if (!ok) Report("deleting");
    sqlite3_reset(_remove);
    return ok;
}

} // namespace engine
