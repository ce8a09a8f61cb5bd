/*
 * Hands each write from a calling thread to one writing thread and returns its result. Run puts a
 * record from its own stack into _queue and sleeps on that record's condition variable; Write
 * takes a batch, lets Commit run it with _mutex released, then marks the records finished under
 * _mutex. The commit hook notes the log's length and wakes Checkpoint once the log is long. _mutex
 * guards the queue and flags, while _copying keeps the two kinds of log copy apart.
 */
#include "cloud/SqliteWriter.h"

#include "engine/Log.h"

namespace cloud {

// Both connections must be open before the object exists, so a failure here never leaves a thread
// running.
std::unique_ptr<SqliteWriter> SqliteWriter::Open(ConnectionPool<SqliteConnection>&, const std::string& file,
                                                 std::string& error) {
    auto writer = SqliteConnection::Open(file, error);
    if (!writer) return nullptr;
    auto checkpointer = SqliteConnection::Open(file, error);
    if (!checkpointer) return nullptr;
    return std::unique_ptr<SqliteWriter>(new SqliteWriter(std::move(writer), std::move(checkpointer)));
}

SqliteWriter::SqliteWriter(std::unique_ptr<SqliteConnection> writer,
                           std::unique_ptr<SqliteConnection> checkpointer)
    : _writer(std::move(writer)), _checkpointer(std::move(checkpointer)) {
    // The hook is set before the threads start, so no commit goes uncounted. It takes _mutex, so
    // Commit must be called with that mutex released.
    _writer->OnCommit([this](int pages) {
        _logPages = pages;
        if (pages < checkpointPages) return;
        std::lock_guard lock(_mutex);
        _checkpointWanted = true;
        _logLong.notify_one();
    });
    _writing = std::thread([this] { Write(); });
    _checkpointing = std::thread([this] { Checkpoint(); });
}

SqliteWriter::~SqliteWriter() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _queued.notify_one();
    _logLong.notify_one();
    _writing.join();
    _checkpointing.join();
}

// The queue holds bare pointers to `pending` and `job`; they stay valid because this call does not
// return until the record is finished. A job must not call Run on the same writer: the writing
// thread would wait for itself.
bool SqliteWriter::Run(const Job& job, bool) {
    Pending pending;
    pending.job = &job;
    std::unique_lock lock(_mutex);
    if (_stopping) return false;
    _queue.push_back(&pending);
    _queued.notify_one();
    pending.wake.wait(lock, [&] { return pending.finished; });
    return pending.succeeded;
}

void SqliteWriter::Write() {
    std::vector<Pending*> batch;
    std::unique_lock lock(_mutex);
    const auto woken = [this] { return _stopping || !_queue.empty(); };
    for (;;) {
        // Once writes pause, the log is copied back whole and its file emptied.
        if (_logPages == 0)
            _queued.wait(lock, woken);
        else if (!_queued.wait_for(lock, idleBeforeEmptying, woken)) {
            lock.unlock();
            EmptyLog();
            lock.lock();
            continue;
        }
        // Reached on a stop only when nothing is queued, so writes accepted before the stop are
        // still committed.
        if (_queue.empty()) return;
        // A log that passive copies could not keep short (readers held on to it) is emptied before it
        // grows further, between two transactions.
        if (_logPages >= emptyPages) {
            lock.unlock();
            EmptyLog();
            lock.lock();
        }
        // With 300 writes queued, 256 are taken and 44 stay; the next round finds the queue filled
        // and goes on without waiting.
        const size_t taken = std::min(_queue.size(), batchLimit);
        batch.assign(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(taken));
        _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(taken));
        lock.unlock();
        Commit(batch);
        lock.lock();
        // The notify happens under _mutex: the woken Run cannot return and destroy the record,
        // with its condition variable, until this loop lets go.
        for (Pending* pending : batch) {
            pending->finished = true;
            pending->wake.notify_one();
        }
    }
}

// One transaction for the whole batch; a write that fails is rolled back to its savepoint and the others
// go on. When the transaction cannot begin or commit, every write of the batch has failed.
void SqliteWriter::Commit(const std::vector<Pending*>& batch) {
    SqliteConnection& db = *_writer;
    if (!db.Run(SqliteConnection::beginWrite)) {
        engine::Log::Error("cloud store: cannot begin a write: " + db.Error());
        for (Pending* pending : batch)
            pending->succeeded = false;
        return;
    }
    for (Pending* pending : batch) {
        db.Run("SAVEPOINT one_write");
        pending->succeeded = (*pending->job)(db);
        if (!pending->succeeded) {
            engine::Log::Error("cloud store: a write failed: " + db.Error());
            db.Run("ROLLBACK TO one_write");
        }
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so it is released after a
        // failure as well.
        db.Run("RELEASE one_write");
    }
    if (db.Run("COMMIT")) return;
    engine::Log::Error("cloud store: cannot commit writes: " + db.Error());
    // A failed COMMIT can leave the transaction open, and the next batch could not begin inside
    // it. Successes noted per write are then overturned.
    db.Run("ROLLBACK");
    for (Pending* pending : batch)
        pending->succeeded = false;
}

void SqliteWriter::EmptyLog() {
    std::lock_guard copying(_copying);
    // On failure _logPages keeps its value, so Write tries again after the next pause or before a
    // later batch.
    if (_writer->EmptyLog())
        _logPages = 0;
    else
        engine::Log::Error("cloud store: cannot empty the log: " + _writer->Error());
}

void SqliteWriter::Checkpoint() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _logLong.wait(lock, [this] { return _stopping || _checkpointWanted; });
        if (_stopping) return;
        // Cleared before the copy starts, so a commit that lengthens the log meanwhile can ask for
        // another one.
        _checkpointWanted = false;
        lock.unlock();
        {
            std::lock_guard copying(_copying);
            if (!_checkpointer->Checkpoint())
                engine::Log::Error("cloud store: cannot copy the log back: " + _checkpointer->Error());
        }
        lock.lock();
    }
}

} // namespace cloud
