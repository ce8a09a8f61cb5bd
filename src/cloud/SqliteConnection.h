#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace cloud {

class SqliteWriter;

// One SQLite connection with its prepared statements, each prepared once on first use and kept.
class SqliteConnection {
  public:
    // A statement in use: values are bound by position (from 1), rows read by column (from 0); it is reset
    // for the next use when this goes away.
    class Query {
      public:
        Query(sqlite3_stmt* statement) : _statement(statement) {}
        Query(const Query&) = delete;
        ~Query();
        explicit operator bool() const { return _statement != nullptr; }
        Query& Bind(int position, const std::string& text);
        Query& Bind(int position, int64_t number);
        // Steps once: true while a row is there (SQLITE_ROW); `Done` tells a clean end from a failure.
        bool Next();
        bool Done() const { return _done; }
        int64_t Int(int column) const;
        std::string Text(int column) const;
        // Rows changed by the statement's last run.
        int Changes() const;

      private:
        sqlite3_stmt* _statement;
        bool _done = false;
    };

    // The store's numbered schema changes (SchemaMigrations applies them), and how a transaction that
    // writes begins: taking the write lock at once, so that two writers never deadlock upgrading their read
    // locks (and two services opening one file at once migrate it one after the other).
    static const std::vector<const char*> migrations;
    static constexpr const char* beginMigration = "BEGIN IMMEDIATE";
    // One writer at a time: rows need no locks of their own.
    static constexpr bool lockingRows = false;
    static constexpr const char* beginWrite = "BEGIN IMMEDIATE";
    // Writes queue for one writing thread (the file has one write lock to take).
    using Writes = SqliteWriter;

    // Opens `file` (created if missing) with WAL and a wait for the write lock; nullptr with `error` set.
    static std::unique_ptr<SqliteConnection> Open(const std::string& file, std::string& error);
    ~SqliteConnection();

    // Runs statements with no parameters and no rows (schema, BEGIN, COMMIT); false on failure.
    bool Run(const char* sql);
    // The prepared statement for `sql` (an empty query when it does not prepare, with the reason logged).
    Query Prepare(const char* sql);
    // SQLite connections do not break: a failed statement leaves the connection usable.
    bool Broken() const { return false; }
    std::string Error() const;

    // Calls `committed` with the pages in the log after each commit on this connection, and stops the
    // connection from checkpointing by itself: whoever listens decides when the log is copied back.
    void OnCommit(std::function<void(int logPages)> committed);
    // Copies what it can of the log back into the file without waiting for or holding up anyone (a
    // passive checkpoint); false when it failed (not when another checkpoint was running). `pagesLeft`, when
    // given, is what it could not copy (pages readers still need, or written meanwhile).
    bool Checkpoint(int* pagesLeft = nullptr);
    // Copies all of the log back, waiting for readers to finish with it and holding up writers meanwhile,
    // then cuts the log file to nothing; false when it could not.
    bool EmptyLog();

  private:
    SqliteConnection(sqlite3* db) : _db(db) {}
    sqlite3* _db;
    std::unordered_map<const char*, sqlite3_stmt*> _statements;
    std::function<void(int)> _committed;
};

} // namespace cloud
