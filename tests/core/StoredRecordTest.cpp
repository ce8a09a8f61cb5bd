#include "core/StoredRecord.h"

#include "engine/Log.h"
#include "engine/Prefs.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using engine::PrefValue;
using engine::Prefs;

namespace {

// A store whose writes can be made to fail (a full disk), with its contents visible to the test.
struct FailingStore : engine::PrefsStore {
    std::map<std::string, PrefValue>* saved = nullptr;
    bool* failWrites = nullptr;
    bool LoadAll(std::map<std::string, PrefValue>& out) override {
        out = *saved;
        return true;
    }
    bool Write(const std::string& key, const PrefValue& value) override {
        if (*failWrites) return false;
        (*saved)[key] = value;
        return true;
    }
    bool Remove(const std::string& key) override {
        saved->erase(key);
        return true;
    }
};

class StoredRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved["playerData"] = std::string("{broken");
        auto store = std::make_unique<FailingStore>();
        store->saved = &saved;
        store->failWrites = &failWrites;
        Prefs::UseStore(std::move(store));
        engine::Log::SetQuiet(true);
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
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
