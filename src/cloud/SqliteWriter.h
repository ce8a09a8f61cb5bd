#pragma once

#include "cloud/ConnectionPool.h"
#include "cloud/SqliteConnection.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cloud {

// SQLite lets one writer at a time hold the file, so the service's writes are not raced for the lock: they
// queue for one writing thread, which commits whatever has queued meanwhile as one transaction (each write
// in a savepoint of its own, so one that fails is undone alone) and only then answers the writers. Copying
// the log back into the file (the checkpoint, which waits for the disk) runs on a second thread, so that no
// write waits for it. When readers keep those copies from finishing, or once writes pause, the writing
// thread itself copies the whole log back and empties its file, so the log stays small.
class SqliteWriter {
  public:
    using Job = std::function<bool(SqliteConnection&)>;

    // Opens the writing and the checkpointing connections on `file`; nullptr with `error` set.
    static std::unique_ptr<SqliteWriter> Open(ConnectionPool<SqliteConnection>& pool, const std::string& file,
                                              std::string& error);
    // Finishes the writes queued and stops both threads.
    ~SqliteWriter();

    // Runs `job` in the next transaction and waits for it to commit; false when the job failed or the
    // transaction did not commit. Writes are always atomic here, so `atomic` changes nothing.
    bool Run(const Job& job, bool atomic);

  private:
    struct Pending {
        const Job* job = nullptr;
        bool finished = false;
        bool succeeded = false;
        std::condition_variable wake;
    };
    // The log holds this many pages when a checkpoint is asked for (SQLite's own default).
    static constexpr int checkpointPages = 1000;
    // Past this many pages (48 MB) the writer empties the log before its next transaction: rarely, since
    // emptying holds up every write for a moment.
    static constexpr int emptyPages = 12288;
    // Writes paused this long: the log is emptied.
    static constexpr std::chrono::milliseconds idleBeforeEmptying{1000};
    // At most this many writes go into one transaction, so that none waits behind a long queue.
    static constexpr size_t batchLimit = 256;

    SqliteWriter(std::unique_ptr<SqliteConnection> writer, std::unique_ptr<SqliteConnection> checkpointer);
    void Write();
    void Commit(const std::vector<Pending*>& batch);
    void Checkpoint();
    // On the writing thread, between transactions.
    void EmptyLog();

    std::unique_ptr<SqliteConnection> _writer;
    std::unique_ptr<SqliteConnection> _checkpointer;
    std::mutex _mutex;
    std::mutex _copying; // one checkpoint at a time: SQLite refuses a second rather than wait for it
    std::condition_variable _queued;
    std::condition_variable _logLong;
    std::vector<Pending*> _queue;
    bool _checkpointWanted = false;
    int _logPages = 0; // after the last commit; the writing thread's own

    bool _stopping = false;
    std::thread _writing;
    std::thread _checkpointing;
};

} // namespace cloud
