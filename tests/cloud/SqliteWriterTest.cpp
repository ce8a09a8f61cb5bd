#include "cloud/SqliteWriter.h"
#include "TempFolder.h"
#include "cloud/SqliteConnection.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

using cloud::ConnectionPool;
using cloud::SqliteConnection;
using cloud::SqliteWriter;

namespace {

struct WriterFixture : testing::Test {
    TempFolder folder;
    std::string file = folder / "writes.sqlite";
    ConnectionPool<SqliteConnection> pool{
        [this](std::string& error) { return SqliteConnection::Open(file, error); }};

    void SetUp() override {
        std::string error;
        auto db = pool.Borrow(error);
        ASSERT_TRUE(db) << error;
        ASSERT_TRUE(db->Run("CREATE TABLE rows(n INTEGER PRIMARY KEY)"));
    }
    // Inserts n; with `fail`, inserts it and then reports a failure, so its insert must be undone.
    static SqliteWriter::Job Insert(int n, bool fail) {
        return [n, fail](SqliteConnection& db) {
            auto query = db.Prepare("INSERT INTO rows(n) VALUES($1)");
            query.Bind(1, n);
            query.Next();
            return query.Done() && !fail;
        };
    }
    std::vector<int> Rows() {
        std::string error;
        auto db = pool.Borrow(error);
        auto query = db->Prepare("SELECT n FROM rows ORDER BY n");
        std::vector<int> rows;
        while (query.Next())
            rows.push_back(static_cast<int>(query.Int(0)));
        return rows;
    }
};

// Many writers at once share transactions; a write that fails takes back only its own changes, and each
// writer hears how its own write went.
TEST_F(WriterFixture, AFailedWriteIsUndoneAloneWhileTheOthersOfItsTransactionCommit) {
    engine::Log::SetQuiet(true);
    std::string error;
    std::vector<int> expected;
    std::atomic<int> wrong{0};
    {
        auto writer = SqliteWriter::Open(pool, file, error);
        ASSERT_TRUE(writer) << error;
        std::vector<std::thread> threads;
        for (int t = 0; t < 16; ++t)
            threads.emplace_back([&, t] {
                for (int i = 0; i < 50; ++i) {
                    const int n = t * 1000 + i;
                    const bool fail = i % 7 == 3;
                    if (writer->Run(Insert(n, fail), true) == fail) ++wrong;
                }
            });
        for (auto& thread : threads)
            thread.join();
        // A write that breaks a constraint fails by itself as well.
        EXPECT_FALSE(writer->Run(Insert(0, false), false));
    }
    engine::Log::SetQuiet(false);
    for (int t = 0; t < 16; ++t)
        for (int i = 0; i < 50; ++i)
            if (i % 7 != 3) expected.push_back(t * 1000 + i);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(Rows(), expected);
}

// The log grows with each commit until a checkpoint copies it back; the commit after that starts the log
// over from its beginning.
TEST_F(WriterFixture, ACheckpointLetsTheLogStartOver) {
    std::string error;
    auto db = SqliteConnection::Open(file, error);
    ASSERT_TRUE(db) << error;
    std::vector<int> pages;
    db->OnCommit([&](int logPages) { pages.push_back(logPages); });
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Insert(i, false)(*db));
    ASSERT_TRUE(db->Checkpoint());
    ASSERT_TRUE(Insert(3, false)(*db));
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_LT(pages[0], pages[1]);
    EXPECT_LT(pages[1], pages[2]);
    EXPECT_LT(pages[3], pages[2]);
}

// A log grown past what passive copies keep short (one large transaction here; readers holding on to it in
// service) is copied back whole and its file emptied before the next transaction, not left at its size.
TEST_F(WriterFixture, ALogGrownLargeIsEmptiedBeforeTheNextWrite) {
    std::string error;
    auto writer = SqliteWriter::Open(pool, file, error);
    ASSERT_TRUE(writer) << error;
    const auto large = [](SqliteConnection& db) {
        return db.Run("CREATE TABLE big(b BLOB); WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c "
                      "WHERE i < 540) INSERT INTO big SELECT randomblob(100000) FROM c;");
    };
    ASSERT_TRUE(writer->Run(large, true));
    const std::string log = file + "-wal";
    ASSERT_GT(std::filesystem::file_size(log), 48u << 20);
    ASSERT_TRUE(writer->Run(Insert(1, false), true));
    EXPECT_LT(std::filesystem::file_size(log), 1u << 20);
    EXPECT_EQ(Rows(), std::vector<int>{1});
}

} // namespace
