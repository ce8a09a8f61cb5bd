#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace cloud {

template <class Connection> class DirectWrites;

// One PostgreSQL connection (libpq) with its prepared statements, each prepared once on first use.
class PostgresConnection {
  public:
    // A prepared statement in use: values are bound by position (from 1) and sent as parameters, never as
    // part of the statement; the statement runs on the first `Next`, which then walks its rows.
    class Query {
      public:
        Query(PostgresConnection* connection, const std::string* name)
            : _connection(connection), _name(name) {}
        Query(const Query&) = delete;
        ~Query();
        explicit operator bool() const { return _name != nullptr; }
        Query& Bind(int position, const std::string& text);
        Query& Bind(int position, int64_t number);
        bool Next();
        bool Done() const { return _done; }
        int64_t Int(int column) const;
        std::string Text(int column) const;
        int Changes() const { return _changes; }

      private:
        bool Execute();

        PostgresConnection* _connection;
        const std::string* _name;
        std::vector<std::string> _params;
        PGresult* _result = nullptr;
        int _row = -1;
        int _changes = 0;
        bool _done = false;
    };

    // The store's numbered schema changes (SchemaMigrations applies them, under a lock that serialises
    // several service processes starting at once); a writing transaction needs nothing more than BEGIN (row
    // locks do the rest).
    static const std::vector<const char*> migrations;
    static constexpr const char* beginMigration = "BEGIN; SELECT pg_advisory_xact_lock(47800)";
    // Writers run side by side: a statement that picks a row to change locks it.
    static constexpr bool lockingRows = true;
    static constexpr const char* beginWrite = "BEGIN";
    // Writes run at once on the connection at hand; row locks keep them apart.
    using Writes = DirectWrites<PostgresConnection>;

    // Connects with a libpq URL ("postgresql://..."); nullptr with `error` set.
    static std::unique_ptr<PostgresConnection> Open(const std::string& url, std::string& error);
    ~PostgresConnection();

    bool Run(const char* sql);
    Query Prepare(const char* sql);
    bool Broken() const;
    std::string Error() const;

  private:
    explicit PostgresConnection(PGconn* conn) : _conn(conn) {}
    PGconn* _conn;
    std::unordered_map<const char*, std::string> _statements;
};

} // namespace cloud
