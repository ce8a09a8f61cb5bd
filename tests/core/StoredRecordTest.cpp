/*
 * Checks that StoredRecord never loses a damaged record: it is moved to a backup key, or, while
 * the store cannot write, left in place and protected from being overwritten. The fixture puts a
 * FailingStore behind Prefs and keeps the stored values and the failure switch itself, so tests
 * can look past Prefs at what was really saved. SetAside makes the first attempt, and MayOverwrite
 * tries again before giving permission.
 */
#include "core/StoredRecord.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "../FailingStore.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using engine::PrefValue;
using engine::Prefs;

namespace {

class StoredRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved["playerData"] = std::string("{broken");
        auto store = std::make_unique<FailingStore>();
        // The store only borrows these two members, which lets a test read the saved values and
        // switch failures on after ownership has passed to Prefs.
        store->saved = &saved;
        store->failWrites = &failWrites;
        Prefs::UseStore(std::move(store));
        engine::Log::SetQuiet(true);
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        // Nothing held back is left for the tests after this one.
        failWrites = false;
        // Which keys are held back is remembered outside the fixture. With writes working again,
        // this call finishes the backup and releases the key, so it must come before the store is
        // replaced.
        for (const char* key : {"playerData", "mapData"}) StoredRecord::MayOverwrite(key);
        // The sink captures this fixture, so it has to go before the fixture does.
        engine::Log::SetSink(nullptr);
        engine::Log::SetQuiet(false);
        Prefs::UseMemory();
    }
    std::map<std::string, PrefValue> saved;
    bool failWrites = false;
    std::vector<std::string> logged;
};

} // namespace

TEST_F(StoredRecordTest, ADamagedRecordMovesToItsBackupKey) {
    StoredRecord::SetAside("playerData", "{broken", "does not parse");
    // Moved, not copied: the original key is gone once the backup exists.
    EXPECT_EQ(saved.count("playerData"), 0u);
    EXPECT_EQ(std::get<std::string>(saved.at("playerData.damaged")), "{broken");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("'playerData.damaged'"), std::string::npos) << logged[0];
}

TEST_F(StoredRecordTest, ARecordTheStoreCannotCopyStaysWhereItIs) {
    failWrites = true;
    StoredRecord::SetAside("playerData", "{broken", "does not parse");
    EXPECT_EQ(std::get<std::string>(saved.at("playerData")), "{broken") << "never deleted without a copy";
    EXPECT_EQ(saved.count("playerData.damaged"), 0u);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("stays where it is"), std::string::npos) << logged[0];
}

TEST_F(StoredRecordTest, ARecordLeftInPlaceIsNotWrittenOverUntilItIsKeptAside) {
    failWrites = true;
    StoredRecord::SetAside("playerData", "{broken", "does not parse");
    EXPECT_FALSE(StoredRecord::MayOverwrite("playerData")) << "the store still fails";
    // Asked through Prefs and not through the saved map, because a failed write could still have
    // left the copy in the cached values.
    EXPECT_FALSE(Prefs::HasKey("playerData.damaged")) << "no copy that exists only in memory";

    failWrites = false;
    // This call does the postponed move itself, as the next two checks show, and only then allows
    // the overwrite.
    EXPECT_TRUE(StoredRecord::MayOverwrite("playerData"));
    EXPECT_EQ(std::get<std::string>(saved.at("playerData.damaged")), "{broken");
    EXPECT_EQ(saved.count("playerData"), 0u);
    EXPECT_TRUE(StoredRecord::MayOverwrite("mapData")) << "other keys were never held back";

    // A key deleted on purpose since (a run that ended) holds nothing to keep.
    failWrites = true;
    Prefs::SetString("mapData", "[1,");
    StoredRecord::SetAside("mapData", "[1,", "does not parse");
    EXPECT_FALSE(StoredRecord::MayOverwrite("mapData"));
    // Writes still fail here, so permission can only come from the record being gone, not from a
    // finished backup.
    Prefs::DeleteKey("mapData");
    EXPECT_TRUE(StoredRecord::MayOverwrite("mapData"));
}
