/*
 * Checks how opening a store brings its tables up to the newest version, on SQLite and on Postgres
 * alike. The fixture's helpers use bare connections to the database at `location`, to plant old
 * rows, change the version or read it back. The tests themselves go through cloud::OpenStore,
 * which does the migrating. State passes between the two only through the database, so a test must
 * finish planting before it opens the store it means to check.
 */
#include "cloud/CloudFixture.h"
#include "cloud/CloudFunctions.h"
#include "cloud/PostgresConnection.h"
#include "cloud/SchemaMigrations.h"
#include "cloud/SqliteConnection.h"
#include "engine/Json.h"

#include <gmock/gmock.h>

using engine::json;

namespace {

// A store of the previous version (the tables of the first migration, no version kept), holding a run on
// each board and a code with a redemption.
class SchemaMigrationsTest : public CloudDatabase {
  protected:
    // The ASSERT leaves only this function: when the open fails, `use` is skipped and the test is
    // marked failed, but the caller carries on.
    template <class Connection> void WithConnection(const std::function<void(Connection&)>& use) {
        std::string error;
        auto db = Connection::Open(location, error);
        ASSERT_TRUE(db) << error;
        use(*db);
    }
    template <class Connection> void MakePreviousStore() {
        WithConnection<Connection>([](Connection& db) {
            // Only the first step is run, by hand, since OpenStore would bring the tables to the
            // newest version at once.
            ASSERT_TRUE(db.Run(Connection::migrations[0])) << db.Error();
            // None of these columns says whether a run was verified, so the migration has to
            // supply that for the rows already there.
            ASSERT_TRUE(db.Run("INSERT INTO scores(player_id, score, nickname, hero_id, souls, uploaded_at) "
                               "VALUES('p', 777, 'veteran', 3, '[{\"id\":1,\"amount\":2}]', 5);"
                               "INSERT INTO deepest(player_id, score, nickname, hero_id, souls, uploaded_at, floor) "
                               "VALUES('p', 8, 'fell', 3, '[]', 6, 14);"
                               "INSERT INTO codes(code, value, uses_left, created_at) VALUES('OLD', 70, 2, 0);"
                               "INSERT INTO redemptions(code, redeemed_at) VALUES('OLD', 1);"))
                << db.Error();
        });
    }
    void MakePreviousStore() {
        if (GetParam() == StoreKind::sqlite)
            MakePreviousStore<cloud::SqliteConnection>();
        else
            MakePreviousStore<cloud::PostgresConnection>();
    }
    // A store's version is the number of steps applied to it, so with N migrations the newest is
    // N. The SQLite list is counted for both kinds, which holds only while the Postgres list has
    // the same length.
    static int64_t Newest() { return static_cast<int64_t>(cloud::SqliteConnection::migrations.size()); }
    int64_t StoredVersion() {
        // Stays -1 when the connection cannot be opened, which equals no size of the migration
        // list, so a comparison with Newest() fails.
        int64_t version = -1;
        // A generic lambda, because the two connection types are separate classes and one body has
        // to serve both.
        const auto read = [&](auto& db) { version = cloud::SchemaMigrations::Version(db); };
        if (GetParam() == StoreKind::sqlite)
            WithConnection<cloud::SqliteConnection>(read);
        else
            WithConnection<cloud::PostgresConnection>(read);
        return version;
    }
    void Run(const char* sql) {
        const auto run = [&](auto& db) { ASSERT_TRUE(db.Run(sql)) << db.Error(); };
        if (GetParam() == StoreKind::sqlite)
            WithConnection<cloud::SqliteConnection>(run);
        else
            WithConnection<cloud::PostgresConnection>(run);
    }
};

TEST_P(SchemaMigrationsTest, APreviousStoreKeepsItsRowsAndGainsVerifiedRunsAndTheDailyBoard) {
    MakePreviousStore();
    std::string error;
    // This open does the migrating; the version and the old rows are checked only after it.
    auto store = cloud::OpenStore(location, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(StoredVersion(), Newest());
    cloud::CloudFunctions functions(*store, [] { return int64_t{1'800'000'000'000}; });
    // With no board named, the answer comes from the old `scores` row. The whole body is compared,
    // so hero_id 3 must come back as the string "3" and the run as unverified.
    EXPECT_EQ(functions.Call("node-app", R"({"heroId":3})").body,
              R"({"data":[{"id":"p","score":777,"nickname":"veteran","heroId":"3","souls":[{"id":1,"amount":2}],"verified":false}]})");
    // The same hero has a row on each board; score 8 and floor 14 show that this one was read from
    // `deepest`.
    EXPECT_EQ(functions.Call("node-app", R"({"heroId":3,"board":"deepest","row":0})").body,
              R"({"data":[{"id":"p","score":8,"nickname":"fell","heroId":"3","souls":[],"verified":false,"floor":14}],"run":""})");
    const auto codes = store->Codes().value();
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].redeemed, 1);
    // The new tables work.
    EXPECT_EQ(store->ClaimToken("nonce", 1, 0), std::optional<bool>(true));
    // A nonce can be claimed once. Comparing with an optional that holds false also catches an
    // empty result, which a plain check for falsehood would let through.
    EXPECT_EQ(store->ClaimToken("nonce", 2, 0), std::optional<bool>(false));
    EXPECT_EQ(store->ClaimDailyAttempt("2027-01-02", "p"), std::optional<bool>(true));
    cloud::ScoreEntry daily;
    daily.id = "p";
    daily.nickname = "today";
    daily.floor = 3;
    daily.verified = true;
    daily.date = "2027-01-02";
    EXPECT_EQ(store->AddScore(cloud::Board::daily, daily, 1, {}), std::optional<bool>(true));
    cloud::RankingQuery today;
    today.board = cloud::Board::daily;
    // Must match daily.date above, as the daily board is asked for one day's runs.
    today.date = "2027-01-02";
    EXPECT_EQ(store->BestScores(today, 10).value().size(), 1u);
    // Opened again, nothing changes.
    store.reset();
    store = cloud::OpenStore(location, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(StoredVersion(), Newest());
    // Still 1: the daily run added before the store was closed is neither lost nor doubled by the
    // second open.
    EXPECT_EQ(store->BestScores(today, 10).value().size(), 1u);
}

TEST_P(SchemaMigrationsTest, AStoreOfANewerServiceIsRefusedUntouched) {
    std::string error;
    // The store returned here is a temporary, gone at the end of the statement; the open is needed
    // so that schema_version exists for the UPDATE.
    ASSERT_TRUE(cloud::OpenStore(location, error)) << error;
    Run("UPDATE schema_version SET version = 99");
    EXPECT_FALSE(cloud::OpenStore(location, error));
    EXPECT_THAT(error, testing::HasSubstr("newer than this service"));
    // A refused open must leave the version as it was; writing its own over the 99 would let the
    // next open succeed.
    EXPECT_EQ(StoredVersion(), 99);
}

TEST_P(SchemaMigrationsTest, ServicesOpeningAPreviousStoreAtOnceMigrateItOnce) {
    MakePreviousStore();
    // Every one of the four opens has to succeed, including those that find another thread in the
    // middle of the migration.
    const std::vector<int> opened = AllAtOnce(4, [&](int) {
        std::string error;
        const bool ok = cloud::OpenStore(location, error) != nullptr;
        EXPECT_TRUE(ok) << error;
        return ok ? 1 : 0;
    });
    EXPECT_THAT(opened, testing::Each(1));
    EXPECT_EQ(StoredVersion(), Newest());
    std::string error;
    auto store = cloud::OpenStore(location, error);
    ASSERT_TRUE(store) << error;
    cloud::RankingQuery hero3;
    hero3.heroId = 3;
    // The planted run of hero 3 must be there exactly once, after four openers competed to migrate
    // it.
    EXPECT_EQ(store->BestScores(hero3, 10).value().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Stores, SchemaMigrationsTest, testing::Values(StoreKind::sqlite, StoreKind::postgres),
                         StoreName);

} // namespace
