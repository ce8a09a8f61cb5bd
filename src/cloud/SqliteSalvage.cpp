/*
 * Tests a SQLite store file and, when it is damaged, rebuilds it from the rows that can still be
 * read. Check drives the work: it asks Finding for a verdict, and anything but "ok" sends the file
 * through Copy into a second file. That copy must itself pass Finding before the two files trade
 * places by renaming. Because the swap works on paths, it has to come before the store opens its
 * connections: one opened earlier would stay on the old file.
 */
#include "cloud/SqliteSalvage.h"

#include "cloud/SchemaMigrations.h"
#include "cloud/SqliteConnection.h"
#include "engine/Log.h"

#include <sqlite3.h>

#include <filesystem>
#include <vector>

namespace cloud {

namespace fs = std::filesystem;

namespace {
// A prepared statement, finalised when it goes away.
struct Statement {
    // A statement that does not prepare leaves `handle` null, so callers test it before stepping;
    // finalising null does nothing.
    Statement(sqlite3* db, const std::string& sql) {
        sqlite3_prepare_v2(db, sql.c_str(), -1, &handle, nullptr);
    }
    ~Statement() { sqlite3_finalize(handle); }
    sqlite3_stmt* handle = nullptr;
};

// Run on the new file, so the current schema decides what is copied: a table found only in the
// damaged file is left out.
std::vector<std::string> Tables(sqlite3* db) {
    std::vector<std::string> names;
    Statement list(db,
                   "SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    while (list.handle && sqlite3_step(list.handle) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list.handle, 0)));
    return names;
}

void Remove(const std::string& file) {
    std::error_code ignored;
    for (const char* part : {"", "-wal", "-shm"})
        fs::remove(file + part, ignored);
}

// The -wal file can hold commits not yet in the main file, so the parts move together. Whatever
// stood at `to` is deleted first.
void MoveAside(const std::string& file, const std::string& to) {
    std::error_code ignored;
    for (const char* part : {"", "-wal", "-shm"}) {
        fs::remove(to + part, ignored);
        if (fs::exists(file + part, ignored)) fs::rename(file + part, to + part, ignored);
    }
}
} // namespace

std::string SqliteSalvage::Finding(const std::string& file) {
    sqlite3* db = nullptr;
    std::string finding = "cannot be opened";
    // Without SQLITE_OPEN_CREATE a missing file is an error and is not created.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        // Another service starting on the same file may hold it for a moment: that is no damage.
        sqlite3_busy_timeout(db, 10000);
        Statement check(db, "PRAGMA quick_check(1)");
        const int rc = check.handle ? sqlite3_step(check.handle) : SQLITE_ERROR;
        finding = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check.handle, 0))
                                   : sqlite3_errmsg(db);
    }
    sqlite3_close_v2(db); // once its statements are finalised
    return finding;
}

bool SqliteSalvage::Copy(const std::string& damaged, const std::string& into, long& rows,
                         std::string& error) {
    Remove(into);
    std::string why;
    auto fresh = SqliteConnection::Open(into, why);
    if (!fresh || !SchemaMigrations::Apply(*fresh, why)) {
        error = "cannot make a new file " + into + ": " + why;
        return false;
    }
    sqlite3* db = nullptr;
    // Foreign keys are switched on per connection, and this one leaves SQLite's default (off), so
    // a redemption is kept even when its code row was lost.
    sqlite3_open_v2(into.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    Statement attach(db, "ATTACH DATABASE ?1 AS damaged");
    sqlite3_bind_text(attach.handle, 1, damaged.c_str(), -1, SQLITE_TRANSIENT);
    bool ok = attach.handle && sqlite3_step(attach.handle) == SQLITE_DONE;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    int readable = 0;
    for (const std::string& table : ok ? Tables(db) : std::vector<std::string>{}) {
        // Read through the table itself, never an index: a damaged index loses no row.
        Statement read(db, "SELECT * FROM damaged.\"" + table + "\" NOT INDEXED");
        if (!read.handle) {
            engine::Log::Error("cloud store: salvage cannot read table " + table + ": " + sqlite3_errmsg(db));
            continue;
        }
        // A table counts once its SELECT prepares, even if it then yields no rows.
        ++readable;
        // By column name: a file of an older store version has fewer columns (the rest take their defaults).
        const int columns = sqlite3_column_count(read.handle);
        // For `used_tokens` the loop gives names "nonce","used_at" and values ?,?.
        std::string names, values;
        for (int c = 0; c < columns; ++c) {
            names += std::string(c ? "," : "") + "\"" + sqlite3_column_name(read.handle, c) + "\"";
            values += c ? ",?" : "?";
        }
        Statement write(db, "INSERT OR IGNORE INTO main.\"" + table + "\"(" + names + ") VALUES(" + values + ")");
        long kept = 0;
        // Starting at SQLITE_ROW means that an insert that does not prepare skips the loop and is
        // still logged below as incomplete.
        int rc = SQLITE_ROW;
        while (write.handle && (rc = sqlite3_step(read.handle)) == SQLITE_ROW) {
            // Columns are read from 0 but parameters are bound from 1.
            for (int c = 0; c < columns; ++c)
                sqlite3_bind_value(write.handle, c + 1, sqlite3_column_value(read.handle, c));
            kept += sqlite3_step(write.handle) == SQLITE_DONE;
            sqlite3_reset(write.handle);
        }
        rows += kept;
        if (rc != SQLITE_DONE)
            engine::Log::Error("cloud store: salvage kept " + std::to_string(kept) + " rows of " + table +
                               "; the rest cannot be read (" + sqlite3_errmsg(db) + ")");
    }
    // A file none of whose tables can be read may be no store at all (a wrong --db): it is left alone.
    if (ok && readable == 0) error = "none of its tables can be read";
    ok = ok && readable > 0 && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok && error.empty()) error = std::string("cannot copy the rows: ") + sqlite3_errmsg(db);
    // `attach` is still alive here, so plain sqlite3_close would refuse; this close completes when
    // `attach` is destroyed on return. A transaction not committed by then is rolled back.
    sqlite3_close_v2(db); // once its statements are finalised
    return ok;
}

bool SqliteSalvage::Check(const std::string& file, std::string& error) {
    std::error_code missing;
    // An empty file holds no rows to lose, and SQLite opens it as a new database.
    if (!fs::exists(file, missing) || fs::file_size(file, missing) == 0) return true;
    const std::string finding = Finding(file);
    if (finding == "ok") return true;
    engine::Log::Error("cloud store: " + file + " is damaged (" + finding + "); salvaging its readable rows");
    const std::string salvaged = file + ".salvaged";
    long rows = 0;
    if (!Copy(file, salvaged, rows, error) || Finding(salvaged) != "ok") {
        if (error.empty()) error = "the salvaged copy is not whole either";
        Remove(salvaged);
        error = file + " is damaged (" + finding + ") and is not served: " + error +
                "; move it aside to start an empty one, or put a backup in its place";
        return false;
    }
    // The order matters: MoveAside deletes its target first, so moving the copy in before this
    // would destroy the damaged original.
    MoveAside(file, file + ".damaged");
    MoveAside(salvaged, file);
    engine::Log::Info("cloud store: " + file + " was salvaged with " + std::to_string(rows) +
                      " readable rows; the damaged file is kept as " + file + ".damaged");
    return true;
}

} // namespace cloud
