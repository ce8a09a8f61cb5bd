#include "TempFolder.h"
#include "cloud/CloudFunctions.h"
#include "cloud/OpenStore.h"
#include "engine/Json.h"
#include "engine/Log.h"

#include <gmock/gmock.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <mutex>

namespace {

// A store with 2,000 runs over 5 heroes and a code, closed, then damaged on disk as a test says.
class SqliteSalvageTest : public testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) {
            std::lock_guard lock(mutex);
            lines += line + "\n";
        });
        std::string error;
        auto store = cloud::OpenStore(file, error);
        ASSERT_TRUE(store) << error;
        cloud::CloudFunctions functions(*store);
        for (int i = 0; i < 2000; ++i) {
            const engine::json run = {{"id", "p" + std::to_string(i)},
                                      {"score", i},
                                      {"nickname", "runner"},
                                      {"heroId", i % 5},
                                      {"souls", engine::json::array()}};
            ASSERT_EQ(functions.Call("SetScore", run.dump()).status, 200);
        }
        ASSERT_TRUE(store->AddCode("KEPT", 50, 1, error)) << error;
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        engine::Log::SetQuiet(false);
    }
    // The first page of the table or index `name`.
    int RootPage(const std::string& name) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1, &query, nullptr);
        sqlite3_bind_text(query, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        const int page = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int(query, 0) : 0;
        sqlite3_finalize(query);
        sqlite3_close(db);
        return page;
    }
    void Overwrite(long offset, size_t bytes) {
        std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(offset);
        out << std::string(bytes, '\xff');
    }

    TempFolder folder;
    std::string file = folder / "cloud.sqlite";
    std::mutex mutex;
    std::string lines;
};

// A damaged index loses no row: every hero's ranking is whole again, the code is kept, and the log says
// what happened; the damaged file is kept beside the new one.
TEST_F(SqliteSalvageTest, ADamagedIndexIsSalvagedWithEveryRow) {
    const int page = RootPage("scores_by_rank");
    ASSERT_GT(page, 1);
    Overwrite(static_cast<long>(page - 1) * 4096, 16);
    std::string error;
    auto store = cloud::OpenStore(file, error);
    ASSERT_TRUE(store) << error;
    cloud::CloudFunctions functions(*store);
    for (int hero = 0; hero < 5; ++hero) {
        const cloud::CloudAnswer ranking =
            functions.Call("node-app", "{\"heroId\":" + std::to_string(hero) + "}");
        ASSERT_EQ(ranking.status, 200) << "hero " << hero;
        EXPECT_EQ(engine::json::parse(ranking.body)["data"].size(), 100u);
    }
    EXPECT_EQ(store->Codes().value().at(0).code, "KEPT");
    EXPECT_THAT(lines, testing::HasSubstr("is damaged"));
    EXPECT_THAT(lines, testing::HasSubstr("salvaged with"));
    EXPECT_TRUE(std::filesystem::exists(file + ".damaged"));
}

// A file none of whose tables can be read is refused with the reason, and left as it is.
TEST_F(SqliteSalvageTest, AFileWithNoReadableTableIsRefusedAndLeftAlone) {
    Overwrite(0, 100);
    std::string error;
    EXPECT_FALSE(cloud::OpenStore(file, error));
    EXPECT_THAT(error, testing::HasSubstr("is damaged"));
    EXPECT_THAT(error, testing::HasSubstr("not served"));
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(file + ".damaged"));
}

} // namespace
