#include "TempFolder.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SqlitePrefsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::SetSink([this](Log::Level level, const std::string& line) {
            if (level != Log::Level::Info) logged.push_back(line);
        });
    }
    void TearDown() override {
        Prefs::Close();
        Log::SetSink(nullptr);
        Log::SetQuiet(false);
    }
    std::string DbFile() const { return folder / "prefs.sqlite"; }
    // Every file of the folder with its size and time of change.
    std::vector<std::string> Listing() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(folder.path()))
            out.push_back(e.path().string() + " " + std::to_string(e.file_size()) + " " +
                          std::to_string(e.last_write_time().time_since_epoch().count()));
        std::sort(out.begin(), out.end());
        return out;
    }

    TempFolder folder;
    std::vector<std::string> logged;
};

TEST_F(PrefsTest, ValuesOfEveryKindSurviveCloseAndReopen) {
    ASSERT_TRUE(Prefs::Open(folder.path()));
    EXPECT_TRUE(Prefs::IsPersistent());
    Prefs::SetInt("int", -123456789);
    Prefs::SetFloat("float", 0.1f);
    Prefs::SetString("text", "名字 \"quoted\" 'x'; DROP TABLE prefs;--");
    Prefs::SetString("empty", "");
    Prefs::SetString("nul", std::string("a\0b", 3));
    Prefs::SetInt("replaced", 1);
    Prefs::SetString("replaced", "now a string");
    Prefs::SetInt("deleted", 5);
    Prefs::DeleteKey("deleted");
    Prefs::Close();
    EXPECT_FALSE(Prefs::HasKey("int"));

    ASSERT_TRUE(Prefs::Open(folder.path()));
    EXPECT_EQ(Prefs::GetInt("int"), -123456789);
    EXPECT_EQ(Prefs::GetFloat("float"), 0.1f);
    EXPECT_EQ(Prefs::GetString("text"), "名字 \"quoted\" 'x'; DROP TABLE prefs;--");
    EXPECT_TRUE(Prefs::HasKey("empty"));
    EXPECT_EQ(Prefs::GetString("empty", "default"), "");
    EXPECT_EQ(Prefs::GetString("nul"), std::string("a\0b", 3));
    EXPECT_EQ(Prefs::GetString("replaced"), "now a string");
    EXPECT_EQ(Prefs::GetInt("replaced", 7), 7);
    EXPECT_FALSE(Prefs::HasKey("deleted"));
    EXPECT_TRUE(logged.empty());
}

TEST_F(PrefsTest, MissingKeysAndValuesOfAnotherKindReadAsTheDefault) {
    Prefs::UseMemory();
    Prefs::SetInt("i", 3);
    Prefs::SetFloat("f", 2.5f);
    Prefs::SetString("s", "12");
    EXPECT_EQ(Prefs::GetInt("missing", 9), 9);
    EXPECT_EQ(Prefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetString("i", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("f", 4), 4);
    EXPECT_EQ(Prefs::GetInt("s", 4), 4);
    EXPECT_EQ(Prefs::GetFloat("f"), 2.5f);
    EXPECT_TRUE(Prefs::HasKey("i"));
}

TEST_F(PrefsTest, MemoryModeWritesNothing) {
    ASSERT_TRUE(Prefs::Open(folder.path()));
    Prefs::SetInt("kept", 1);
    Prefs::UseMemory();
    EXPECT_FALSE(Prefs::IsPersistent());
    EXPECT_FALSE(Prefs::HasKey("kept"));
    const auto before = Listing();
    Prefs::SetInt("memory", 2);
    Prefs::DeleteKey("kept");
    EXPECT_EQ(Prefs::GetInt("memory"), 2);
    EXPECT_EQ(Listing(), before);

    ASSERT_TRUE(Prefs::Open(folder.path()));
    EXPECT_FALSE(Prefs::HasKey("memory"));
    EXPECT_EQ(Prefs::GetInt("kept"), 1);
}

TEST_F(PrefsTest, AnUnusableFolderLogsAndKeepsSettingsInMemory) {
    const std::string file = folder.Write("a-file", "not a folder");
    for (const std::string& bad : {file, file + "/below", std::string()}) {
        logged.clear();
        EXPECT_FALSE(Prefs::Open(bad)) << bad;
        EXPECT_FALSE(logged.empty()) << bad;
        EXPECT_FALSE(Prefs::IsPersistent());
        Prefs::SetString("name", "still works");
        EXPECT_EQ(Prefs::GetString("name"), "still works");
    }
}

TEST_F(PrefsTest, ADamagedFileIsKeptAsideAndAFreshStoreStarts) {
    const std::string garbage(4096, 'x');
    folder.Write("prefs.sqlite", garbage);
    ASSERT_TRUE(Prefs::Open(folder.path()));
    EXPECT_FALSE(logged.empty());
    std::ifstream kept(DbFile() + ".damaged", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);
    Prefs::SetInt("after", 4);
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(folder.path()));
    EXPECT_EQ(Prefs::GetInt("after"), 4);
}

// A process killed while it writes leaves either the whole old value or the whole new one.
TEST_F(PrefsTest, AKilledWriterLeavesACompleteValue) {
    constexpr size_t kSize = 200000;
    for (int round = 0; round < 3; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            std::string error;
            auto store = SqlitePrefsStore::Open(DbFile(), error);
            if (!store) _exit(2);
            for (int n = 0;; ++n) {
                if (!store->Write("save", std::string(kSize, static_cast<char>('a' + n % 26)))) _exit(3);
                if (n == 0 && write(ready[1], "x", 1) != 1) _exit(4);
            }
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the writer did not start";
        close(ready[0]);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        ASSERT_TRUE(Prefs::Open(folder.path()));
        const std::string value = Prefs::GetString("save");
        ASSERT_EQ(value.size(), kSize);
        EXPECT_EQ(value.find_first_not_of(value[0]), std::string::npos) << "torn value";
        Prefs::Close();
    }
}

} // namespace
