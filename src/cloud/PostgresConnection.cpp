/*
 * Runs SQL over one libpq connection. `Prepare` registers a statement on the server once and hands
 * out a `Query`, whose first `Next` sends the bound values and then walks the rows held by the
 * client. A query points back at the connection and at the statement name kept there, so it must
 * not be run after the connection is gone. Values travel as text both ways.
 */
#include "cloud/PostgresConnection.h"

#include "engine/Log.h"

#include <libpq-fe.h>

#include <cstdlib>

namespace cloud {

// Each store version's changes, in order: the numbered list is the store's history and is only ever added
// to. The first is the schema of stores made before versions were kept (so it changes nothing in them).
const std::vector<const char*> PostgresConnection::migrations = {
    "CREATE TABLE IF NOT EXISTS scores(seq BIGSERIAL PRIMARY KEY, player_id TEXT NOT NULL, "
    "score INTEGER NOT NULL, nickname TEXT NOT NULL, hero_id INTEGER NOT NULL, souls TEXT NOT NULL, "
    "uploaded_at BIGINT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores(hero_id, score DESC, seq);"
    "CREATE TABLE IF NOT EXISTS deepest(seq BIGSERIAL PRIMARY KEY, player_id TEXT NOT NULL, "
    "score INTEGER NOT NULL, nickname TEXT NOT NULL, hero_id INTEGER NOT NULL, souls TEXT NOT NULL, "
    "uploaded_at BIGINT NOT NULL, floor INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS deepest_by_rank ON deepest(hero_id, floor DESC, score DESC, seq);"
    "CREATE TABLE IF NOT EXISTS codes(seq BIGSERIAL PRIMARY KEY, code TEXT NOT NULL UNIQUE, "
    "value INTEGER NOT NULL, uses_left INTEGER NOT NULL CHECK(uses_left >= 0), created_at BIGINT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS redemptions(seq BIGSERIAL PRIMARY KEY, "
    "code TEXT NOT NULL REFERENCES codes(code), redeemed_at BIGINT NOT NULL, collected_at BIGINT);"
    "CREATE INDEX IF NOT EXISTS redemptions_by_code ON redemptions(code, collected_at);"
    "CREATE TABLE IF NOT EXISTS answered_requests(function TEXT NOT NULL, request_id TEXT NOT NULL, "
    "redeemed INTEGER NOT NULL, value INTEGER NOT NULL, answered_at BIGINT NOT NULL, "
    "PRIMARY KEY(function, request_id));"
    "CREATE TABLE IF NOT EXISTS player_redemptions(code TEXT NOT NULL, player_id TEXT NOT NULL, "
    "PRIMARY KEY(code, player_id));",
    // 2: verified runs with their records, used start tokens, and the daily challenge's board and attempts.
    "ALTER TABLE scores ADD COLUMN verified INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE scores ADD COLUMN run TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE deepest ADD COLUMN verified INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE deepest ADD COLUMN run TEXT NOT NULL DEFAULT '';"
    "CREATE TABLE daily(seq BIGSERIAL PRIMARY KEY, player_id TEXT NOT NULL, "
    "score INTEGER NOT NULL, nickname TEXT NOT NULL, hero_id INTEGER NOT NULL, souls TEXT NOT NULL, "
    "uploaded_at BIGINT NOT NULL, verified INTEGER NOT NULL, run TEXT NOT NULL, floor INTEGER NOT NULL, "
    "date TEXT NOT NULL);"
    "CREATE INDEX daily_by_rank ON daily(date, verified, floor DESC, score DESC, seq);"
    "CREATE TABLE used_tokens(nonce TEXT PRIMARY KEY, used_at BIGINT NOT NULL);"
    "CREATE TABLE daily_attempts(date TEXT NOT NULL, player_id TEXT NOT NULL, PRIMARY KEY(date, player_id));",
    // 3: used tokens are forgotten once too old to be used again, found by when they were used.
    "CREATE INDEX used_tokens_by_time ON used_tokens(used_at);",
};

namespace {
// A statement that returns rows, even zero of them, ends as PGRES_TUPLES_OK and one that returns
// none as PGRES_COMMAND_OK. A null result, which libpq gives when it cannot send or lacks memory,
// reads as a fatal error and so counts as failed.
bool Succeeded(PGresult* result) {
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// Notices ("relation already exists, skipping") are not news.
void IgnoreNotice(void*, const char*) {}
} // namespace

// PQclear accepts null, so a query that never ran needs no special case.
PostgresConnection::Query::~Query() {
    PQclear(_result);
}

// The list grows to the highest position bound: binding 3 first makes three entries, and the first
// two are sent as empty text, not NULL, unless they are bound later.
PostgresConnection::Query& PostgresConnection::Query::Bind(int position, const std::string& text) {
    if (_params.size() < static_cast<size_t>(position)) _params.resize(position);
    _params[position - 1] = text;
    return *this;
}

PostgresConnection::Query& PostgresConnection::Query::Bind(int position, int64_t number) {
    return Bind(position, std::to_string(number));
}

bool PostgresConnection::Query::Execute() {
    std::vector<const char*> values;
    std::vector<int> lengths;
    for (const std::string& p : _params) {
        values.push_back(p.c_str());
        lengths.push_back(static_cast<int>(p.size()));
    }
    // The null formats argument marks the parameters as text, for which libpq ignores `lengths`;
    // the final 0 asks for text results, which `Int` and `Text` rely on.
    _result = PQexecPrepared(_connection->_conn, _name->c_str(), static_cast<int>(values.size()),
                             values.data(), lengths.data(), nullptr, 0);
    if (!Succeeded(_result)) {
        engine::Log::Error("cloud store: " + _connection->Error());
        return false;
    }
    // PQcmdTuples gives the row count as text, empty for commands that have none, which atoi turns
    // into 0.
    _changes = std::atoi(PQcmdTuples(_result));
    return true;
}

// A `_row` of -1 marks a statement not run yet. With two rows, the first two calls return true and
// the third sets `_done` and returns false. A failed run returns false with `_done` unset, which
// tells an error from the end of the rows.
bool PostgresConnection::Query::Next() {
    if (_row < 0 && !Execute()) return false;
    ++_row;
    if (_row < PQntuples(_result)) return true;
    _done = true;
    return false;
}

// Reads the current row, so `Next` must have returned true first. A NULL column arrives as empty
// text and gives 0.
int64_t PostgresConnection::Query::Int(int column) const {
    return std::strtoll(PQgetvalue(_result, _row, column), nullptr, 10);
}

std::string PostgresConnection::Query::Text(int column) const {
    return std::string(PQgetvalue(_result, _row, column),
                       static_cast<size_t>(PQgetlength(_result, _row, column)));
}

std::unique_ptr<PostgresConnection> PostgresConnection::Open(const std::string& url, std::string& error) {
    PGconn* conn = PQconnectdb(url.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        // The message names the server and the reason, never the password.
        error = std::string("PostgreSQL: ") + PQerrorMessage(conn);
        // libpq ends its messages with a newline. The text is copied before PQfinish, which frees
        // the original.
        while (!error.empty() && error.back() == '\n')
            error.pop_back();
        PQfinish(conn);
        return nullptr;
    }
    PQsetNoticeProcessor(conn, IgnoreNotice, nullptr);
    return std::unique_ptr<PostgresConnection>(new PostgresConnection(conn));
}

PostgresConnection::~PostgresConnection() {
    PQfinish(_conn);
}

// PQexec takes several statements separated by semicolons, as `beginMigration` has; the result is
// that of the last one, or of the one that failed.
bool PostgresConnection::Run(const char* sql) {
    PGresult* result = PQexec(_conn, sql);
    const bool ok = Succeeded(result);
    PQclear(result);
    return ok;
}

// The cache is keyed by the pointer, not the text, so `sql` must stay alive and unchanged as long
// as the connection, as a literal does. On failure the returned query tests false and must not be
// run, since it has no name.
PostgresConnection::Query PostgresConnection::Prepare(const char* sql) {
    auto it = _statements.find(sql);
    if (it != _statements.end()) return Query(this, &it->second);
    const std::string name = "s" + std::to_string(_statements.size());
    PGresult* result = PQprepare(_conn, name.c_str(), sql, 0, nullptr);
    const bool ok = Succeeded(result);
    PQclear(result);
    if (!ok) {
        engine::Log::Error("cloud store: cannot prepare a statement: " + Error());
        return Query(this, nullptr);
    }
    // Map elements stay in place when the map grows, so the name's address remains valid for
    // queries already handed out.
    return Query(this, &_statements.emplace(sql, name).first->second);
}

// PQstatus sends nothing to the server, so a lost connection shows only after a call on it has
// failed.
bool PostgresConnection::Broken() const {
    return PQstatus(_conn) != CONNECTION_OK;
}

std::string PostgresConnection::Error() const {
    std::string message = PQerrorMessage(_conn);
    while (!message.empty() && message.back() == '\n')
        message.pop_back();
    return message;
}

} // namespace cloud
