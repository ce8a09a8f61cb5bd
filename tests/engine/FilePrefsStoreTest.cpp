/*
 * Checks that FilePrefsStore keeps settings in one JSON file that survives reopening, damage,
 * failed writes and a killed process. Most tests go through Prefs, with OpenPrefs replacing the
 * store to imitate a restart; a few use the store directly to see its return values. New content
 * goes through a ".new" file beside the document, and unreadable documents are kept under
 * ".damaged" names, so the tests also look at which files are left in the folder.
 */
#include "engine/FilePrefsStore.h"
#include "KilledWriter.h"
#include "TempFolder.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

using namespace engine;

namespace {

std::string ReadFile(const std::string& path) {
    // Binary mode, so the bytes compare exactly with what was written.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class FilePrefsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetQuiet(true); }
    void TearDown() override {
        // Closed before the folder member is destroyed, so the store does not outlive its files.
        Prefs::Close();
        Log::SetQuiet(false);
    }
    // Opens the store of the folder as the game's settings; false when it cannot be opened.
    bool OpenPrefs(FilePrefsStore::AfterWrite afterWrite = nullptr) {
        std::string error;
        auto store = FilePrefsStore::Open(File(), error, std::move(afterWrite));
        if (!store) return false;
        // Read now, because the next line gives the store away to Prefs.
        outcome = store->OpenOutcome();
        Prefs::UseStore(std::move(store));
        return true;
    }
    std::string File() const { return folder / "prefs.json"; }

    TempFolder folder;
    PrefsStore::Outcome outcome = PrefsStore::Outcome::fine;
};

TEST_F(FilePrefsStoreTest, ValuesOfEveryKindSurviveReopening) {
    ASSERT_TRUE(OpenPrefs());
    Prefs::SetInt("int", -123456789);
    // 0.1 has no exact binary form, so the comparison after reopening needs a stored text precise
    // enough to restore the same float.
    Prefs::SetFloat("float", 0.1f);
    Prefs::SetString("text", "名字 \"quoted\"\n");
    // The length is given because the text contains a zero byte, which would otherwise end it
    // after "a".
    Prefs::SetString("nul", std::string("a\0b", 3));
    Prefs::SetInt("replaced", 1);
    // A key can change its kind, and the later value must replace the integer instead of standing
    // beside it.
    Prefs::SetString("replaced", "now a string");
    Prefs::SetInt("deleted", 5);
    Prefs::DeleteKey("deleted");
    // Opening again builds a new store from the file, so the values below can only come from disk.
    ASSERT_TRUE(OpenPrefs());
    EXPECT_EQ(Prefs::GetInt("int"), -123456789);
    EXPECT_EQ(Prefs::GetFloat("float"), 0.1f);
    EXPECT_EQ(Prefs::GetString("text"), "名字 \"quoted\"\n");
    EXPECT_EQ(Prefs::GetString("nul"), std::string("a\0b", 3));
    EXPECT_EQ(Prefs::GetString("replaced"), "now a string");
    EXPECT_FALSE(Prefs::HasKey("deleted"));
    EXPECT_FALSE(std::filesystem::exists(File() + ".new"));
}

// The browser copies the folder away after each change: by then the file must already hold it.
TEST_F(FilePrefsStoreTest, EveryChangeIsInTheFileWhenTheHookRuns) {
    std::vector<std::string> seen;
    ASSERT_TRUE(OpenPrefs([&] { seen.push_back(ReadFile(File())); }));
    // Drops anything recorded while opening, so the two entries counted below are the set and the
    // delete.
    seen.clear();
    Prefs::SetString("run", "floor 3");
    Prefs::DeleteKey("run");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0].find("floor 3"), std::string::npos);
    EXPECT_EQ(seen[1].find("floor 3"), std::string::npos);
}

TEST_F(FilePrefsStoreTest, ADamagedDocumentIsKeptAsideAndAFreshStoreStarts) {
    // Text that is not JSON, a list where an object belongs, a document cut off midway and an
    // empty file.
    for (const std::string& damaged :
         {std::string(4096, 'x'), std::string("{\"values\": [1, 2]}"),
          std::string("{\"version\": 1, \"values\": {\"a\": [0, 1]"), std::string()}) {
        // Removes the previous round's rescue copy, so each round gets the plain ".damaged" name.
        std::filesystem::remove_all(folder.path());
        folder.Write("prefs.json", damaged);
        ASSERT_TRUE(OpenPrefs()) << damaged;
        EXPECT_EQ(outcome, PrefsStore::Outcome::setAside);
        EXPECT_EQ(ReadFile(File() + ".damaged"), damaged);
        // The fresh store has to be usable, and the next opening must find a sound document
        // instead of setting it aside again.
        Prefs::SetInt("after", 4);
        ASSERT_TRUE(OpenPrefs());
        EXPECT_EQ(outcome, PrefsStore::Outcome::fine);
        EXPECT_EQ(Prefs::GetInt("after"), 4);
    }
    // A second damage keeps the first rescue copy.
    folder.Write("prefs.json", "again");
    ASSERT_TRUE(OpenPrefs());
    EXPECT_EQ(ReadFile(File() + ".damaged2"), "again");
}

TEST_F(FilePrefsStoreTest, AnUnreadableValueIsSkippedAndTheRestKept) {
    // A value is stored as a pair, a kind number and then the content: [0,7] is the integer 7. The
    // other three break the kind, the content's type and the pair itself.
    folder.Write("prefs.json",
                 R"({"version":1,"values":{"good":[0,7],"badKind":[9,1],"badType":[0,"x"],"bare":3}})");
    ASSERT_TRUE(OpenPrefs());
    EXPECT_EQ(Prefs::GetInt("good"), 7);
    EXPECT_FALSE(Prefs::HasKey("badKind"));
    EXPECT_FALSE(Prefs::HasKey("badType"));
    EXPECT_FALSE(Prefs::HasKey("bare"));
    // One bad value does not condemn the document, so no rescue copy is made.
    EXPECT_FALSE(std::filesystem::exists(File() + ".damaged"));
}

TEST_F(FilePrefsStoreTest, AFolderThatTakesNoFileRefusesToOpen) {
    // A plain file stands where the folder should be, so no path below it can ever be created.
    const std::string notAFolder = folder.Write("a-file", "x");
    std::string error;
    EXPECT_EQ(FilePrefsStore::Open(notAFolder + "/prefs.json", error), nullptr);
    EXPECT_FALSE(error.empty());
}

// A failed write reports false and the store keeps what the file holds.
TEST_F(FilePrefsStoreTest, AFailedWriteLeavesStoreAndFileAsTheyWere) {
    std::string error;
    auto store = FilePrefsStore::Open(File(), error);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->Write("kept", 1));
    const std::string before = ReadFile(File());
    // A directory that takes the temporary file's name makes the write fail before the real
    // document is touched.
    std::filesystem::create_directory(File() + ".new"); // the temporary file cannot be made
    EXPECT_FALSE(store->Write("kept", 2));
    EXPECT_FALSE(store->Remove("kept"));
    EXPECT_EQ(ReadFile(File()), before);
    // The store's own values must match the file as well: still 1, neither changed to 2 nor
    // removed.
    std::map<std::string, PrefValue> values;
    store->LoadAll(values);
    EXPECT_EQ(std::get<int>(values.at("kept")), 1);
}

// A process killed while it writes leaves either the whole old document or the whole new one.
TEST_F(FilePrefsStoreTest, AKilledWriterLeavesACompleteValue) {
    // Large enough that writing takes a while, which gives the kill a chance to land in the
    // middle.
    constexpr size_t kSize = 200000;
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(KillAWriterMidWrite(
            [this](std::string& error) { return FilePrefsStore::Open(File(), error); }, kSize));

        ASSERT_TRUE(OpenPrefs());
        const std::string value = Prefs::GetString("save");
        ASSERT_EQ(value.size(), kSize);
        // The value should be a single character repeated, so any character unlike the first would
        // betray a mix of two writes.
        EXPECT_EQ(value.find_first_not_of(value[0]), std::string::npos) << "torn value";
        // A half-written document would have been set aside on opening and left this file behind.
        EXPECT_FALSE(std::filesystem::exists(File() + ".damaged"));
    }
}

} // namespace
