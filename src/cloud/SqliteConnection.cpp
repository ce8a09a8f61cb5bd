#include "cloud/SqliteConnection.h"

#include "engine/Log.h"

#include <sqlite3.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace cloud {

namespace {
// While another writer holds the file, try again every 100 µs for up to 10 s. SQLite's own timed wait
// sleeps 1, 2, 5, 10 ms and longer between tries, which under many writers made the slowest requests wait
// tens of milliseconds for a lock that is held for microseconds.
int WaitForLock(void*, int tries) {
    // Returning 0 makes SQLite give up, and the waiting statement fails with SQLITE_BUSY; 1 makes
    // it try again.
    if (tries >= 100000) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
    return 1;
}
} // namespace

// Each store version's changes, in order: the numbered list is the store's history and is only ever added
// to. The first is the schema of stores made before versions were kept (so it changes nothing in them).
const std::vector<const char*> SqliteConnection::migrations = {
    "CREATE TABLE IF NOT EXISTS scores(seq INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL, "
    "score INTEGER NOT NULL, nickname TEXT NOT NULL, hero_id INTEGER NOT NULL, souls TEXT NOT NULL, "
    "uploaded_at INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores(hero_id, score DESC, seq);"
    "CREATE TABLE IF NOT EXISTS deepest(seq INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL, "
    "score INTEGER NOT NULL, nickname TEXT NOT NULL, hero_id INTEGER NOT NULL, souls TEXT NOT NULL, "
    "uploaded_at INTEGER NOT NULL, floor INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS deepest_by_rank ON deepest(hero_id, floor DESC, score DESC, seq);"
    "CREATE TABLE IF NOT EXISTS codes(seq INTEGER PRIMARY KEY AUTOINCREMENT, code TEXT NOT NULL UNIQUE, "
    "value INTEGER NOT NULL, uses_left INTEGER NOT NULL CHECK(uses_left >= 0), created_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS redemptions(seq INTEGER PRIMARY KEY AUTOINCREMENT, "
    "code TEXT NOT NULL REFERENCES codes(code), redeemed_at INTEGER NOT NULL, collected_at INTEGER);"
    "CREATE INDEX IF NOT EXISTS redemptions_by_code ON redemptions(code, collected_at);"
    "CREATE TABLE IF NOT EXISTS answered_requests(function TEXT NOT NULL, request_id TEXT NOT NULL, "
    "redeemed INTEGER NOT NULL, value INTEGER NOT NULL, answered_at INTEGER NOT NULL, "
    "PRIMARY KEY(function, request_id));"
    "CREATE TABLE IF NOT EXISTS player_redemptions(code TEXT NOT NULL, player_id TEXT NOT NULL, "
    "PRIMARY KEY(code, player_id));",
    // 2: verified runs with their records, used start tokens, and the daily challenge's board and attempts.
    "ALTER TABLE scores ADD COLUMN verified INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE scores ADD COLUMN run TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE deepest ADD COLUMN verified INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE deepest ADD COLUMN run TEXT NOT NULL DEFAULT '';"
    "CREATE TABLE daily(seq INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL, "
    "score INTEGER NOT NULL, nickname TEXT NOT NULL, hero_id INTEGER NOT NULL, souls TEXT NOT NULL, "
    "uploaded_at INTEGER NOT NULL, verified INTEGER NOT NULL, run TEXT NOT NULL, floor INTEGER NOT NULL, "
    "date TEXT NOT NULL);"
    "CREATE INDEX daily_by_rank ON daily(date, verified, floor DESC, score DESC, seq);"
    "CREATE TABLE used_tokens(nonce TEXT PRIMARY KEY, used_at INTEGER NOT NULL);"
    "CREATE TABLE daily_attempts(date TEXT NOT NULL, player_id TEXT NOT NULL, PRIMARY KEY(date, player_id));",
    // 3: used tokens are forgotten once too old to be used again, found by when they were used.
    "CREATE INDEX used_tokens_by_time ON used_tokens(used_at);",
};

SqliteConnection::Query::~Query() {
    if (!_statement) return;
    // A statement left in mid-run would keep its read transaction open, and a reset alone keeps
    // the old bindings, hence both calls.
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
}

SqliteConnection::Query& SqliteConnection::Query::Bind(int position, const std::string& text) {
    // SQLITE_TRANSIENT has SQLite copy the bytes during the call, so `text` may be a temporary.
    sqlite3_bind_text(_statement, position, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteConnection::Query& SqliteConnection::Query::Bind(int position, int64_t number) {
    sqlite3_bind_int64(_statement, position, number);
    return *this;
}

bool SqliteConnection::Query::Next() {
    const int rc = sqlite3_step(_statement);
    // An error leaves both `_done` and the result false, which is how a caller tells it from the
    // end of the rows.
    _done = rc == SQLITE_DONE;
    return rc == SQLITE_ROW;
}

int64_t SqliteConnection::Query::Int(int column) const {
    return sqlite3_column_int64(_statement, column);
}

std::string SqliteConnection::Query::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    // The size is asked for after the text, since fetching the text may convert the value; a NULL
    // column gives an empty string.
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(_statement, column)));
}

int SqliteConnection::Query::Changes() const {
    // SQLite keeps this count per connection, so read it before another writing statement runs
    // there.
    return sqlite3_changes(sqlite3_db_handle(_statement));
}

std::unique_ptr<SqliteConnection> SqliteConnection::Open(const std::string& file, std::string& error) {
    // SQLite's memory statistics take one process-wide lock on every allocation, which many readers beside
    // a writer then queue for. They can only be turned off before SQLite's first use in the process.
    static std::once_flag noStatistics;
    std::call_once(noStatistics, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = file + ": " + (db ? sqlite3_errmsg(db) : "cannot open");
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<SqliteConnection> connection(new SqliteConnection(db));
    // WAL lets readers go on beside the one writer; NORMAL syncs at checkpoints, so a power loss may lose
    // the last moments but never leaves the file damaged. Writers wait for the lock instead of failing. A
    // log that has been copied back is cut to 16 MB when it starts over.
    sqlite3_busy_handler(db, WaitForLock, nullptr);
    if (!connection->Run("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON; "
                         "PRAGMA journal_size_limit=16777216;")) {
        error = file + ": " + connection->Error();
        return nullptr;
    }
    return connection;
}

SqliteConnection::~SqliteConnection() {
    // Statements go first: sqlite3_close refuses to close a connection that still has some.
    for (auto& [sql, statement] : _statements)
        sqlite3_finalize(statement);
    sqlite3_close(_db);
}

bool SqliteConnection::Run(const char* sql) {
    return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

SqliteConnection::Query SqliteConnection::Prepare(const char* sql) {
    // The key is the pointer, not the characters: pass string literals or other constants that
    // stay put, as a reused buffer would find the statement of its earlier text.
    auto it = _statements.find(sql);
    if (it != _statements.end()) return Query(it->second);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        engine::Log::Error(std::string("cloud store: cannot prepare a statement: ") + sqlite3_errmsg(_db));
        return Query(nullptr);
    }
    _statements.emplace(sql, statement);
    return Query(statement);
}

std::string SqliteConnection::Error() const {
    return sqlite3_errmsg(_db);
}

void SqliteConnection::OnCommit(std::function<void(int logPages)> committed) {
    _committed = std::move(committed);
    // The hook takes the place of SQLite's automatic checkpoint, which is itself such a hook. It
    // runs on the committing thread, before the commit call returns.
    sqlite3_wal_hook(
        _db,
        [](void* self, sqlite3*, const char*, int pages) {
            static_cast<SqliteConnection*>(self)->_committed(pages);
            return SQLITE_OK;
        },
        this);
}

bool SqliteConnection::Checkpoint(int* pagesLeft) {
    int logPages = 0, copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied);
    if (pagesLeft) *pagesLeft = rc == SQLITE_OK ? logPages - copied : logPages;
    return rc == SQLITE_OK || rc == SQLITE_BUSY;
}

bool SqliteConnection::EmptyLog() {
    return sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
}

} // namespace cloud
